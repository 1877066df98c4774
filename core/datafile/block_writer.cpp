#include "core/datafile/block_writer.h"

#include <algorithm>
#include <cerrno>

void CBlockWriter::Begin() {
  // A file that is not open has nothing to start from: its writes raise.
  if (!m_file.IsOpen()) return;
  m_room.Start(false, m_sendAhead);
  m_started = true;
}

void CBlockWriter::Reset() {
  m_started = false;
  m_sendAhead = false;
  m_buffer.reset();
  m_bufferStart = 0;
  m_bufferLength = 0;
}

bool CBlockWriter::Reserve(std::uint64_t upTo) {
  Start();
  return m_room.Reserve(upTo);
}

// Kept out of line, so that the common case needs no more than a leaf function.
[[gnu::noinline]] void CBlockWriter::WriteAny(std::uint64_t position, const BYTE* data, UINT count) {
  if (!m_file.IsOpen()) throw CFileException(CFileException::invalidFile, EBADF);
  Start();
  if (!m_room.WritesThrough() && !m_room.RoomForWrite(position + count)) Flush();
  if (!m_room.WritesThrough() && JoinBuffer(position, data, count)) return;
  if (m_room.WritesThrough() || (m_bufferLength > 0 && position + count <= m_bufferStart)) {
    // Bytes before the held-back ones go straight to the file; a pipe takes everything in
    // order.
    if (m_room.InOrder()) Flush();
    m_room.WriteThrough(position, data, count);
    return;
  }
  Flush();
  // A large piece gains nothing from a copy into the buffer.
  if (count >= kBufferSize / 2) {
    m_room.WriteThrough(position, data, count);
    return;
  }
  if (!m_buffer) m_buffer.reset(new BYTE[kBufferSize]);
  std::memcpy(m_buffer.get(), data, count);
  m_bufferStart = position;
  m_bufferLength = count;
}

void CBlockWriter::Flush() {
  if (m_bufferLength == 0) return;
  const size_t length = m_bufferLength;
  m_bufferLength = 0;
  try {
    m_room.WriteThrough(m_bufferStart, m_buffer.get(), length);
  } catch (const CFileException&) {
    // The bytes that did not reach the file are dropped.
    m_room.WriteThroughFromNow();
    throw;
  }
}

void CBlockWriter::Finish() {
  if (!m_started) return;
  Flush();
  m_room.Trim();
}

std::uint64_t CBlockWriter::Length(std::uint64_t onDisk) const {
  if (!m_started) return onDisk;
  // Room reserved beyond the bytes written is not part of the file.
  std::uint64_t length = m_room.ReservedEnd() > m_room.WrittenEnd() ? m_room.WrittenEnd() : onDisk;
  if (m_bufferLength > 0) length = std::max(length, m_bufferStart + m_bufferLength);
  return length;
}
