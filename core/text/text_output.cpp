#include "core/text/text_output.h"

#include <cstring>

CTextOutput::CTextOutput(CFile& file, Destination destination)
    : m_room(file),
      m_memory(2 * kBufferSize, true),
      m_buffer(reinterpret_cast<char*>(m_memory.bytes())),
      m_sending(m_buffer + kBufferSize) {
  m_room.Start(destination.standardOutput, destination.sendAhead);
  // The text follows what the file holds (nothing, for a file just created).
  m_position = m_room.WrittenEnd();
}

CTextOutput::~CTextOutput() {
  try {
    m_writer.Wait();
  } catch (...) {
    // The write in progress failed after the failure that ends the text: it is dropped.
  }
  try {
    m_room.Trim();
  } catch (const CFileException&) {
    // A destructor cannot report; the failure that ended the text has been raised.
  }
}

void CTextOutput::WriteBeyondReserved(std::string_view bytes) {
  if (kBufferSize - m_length < bytes.size()) Send();
  if (bytes.size() >= kBufferSize) {
    WriteOut();
    // Its room as for any other write; a piece written straight meets its own error all
    // the same.
    m_room.Reserve(m_position + bytes.size());
    m_room.WriteThrough(m_position, reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
    m_position += bytes.size();
    // The next line asks for room where the text now ends.
    m_reserved = 0;
    return;
  }
  if (!bytes.empty()) std::memcpy(m_buffer + m_length, bytes.data(), bytes.size());
  m_length += bytes.size();
  if (m_length > m_reserved) MakeRoom();
}

void CTextOutput::MakeRoom() {
  m_writer.Wait();
  // The whole buffer at once: a reservation costs a call into the system.
  if (m_room.RoomForWrite(m_position + kBufferSize)) {
    m_reserved = kBufferSize;
    return;
  }
  WriteOut();
}

void CTextOutput::Send() {
  if (m_room.WritesThrough() || m_length == 0) {
    WriteOut();
    return;
  }
  m_writer.Wait();
  // The next buffer's room is reserved while the file is still ours alone; when it is
  // refused, the next line asks again and then writes each line as it comes.
  const size_t length = m_length;
  const std::uint64_t position = m_position;
  const bool nextReserved = m_room.Reserve(position + length + kBufferSize);
  std::swap(m_buffer, m_sending);
  m_length = 0;
  m_position += length;
  m_reserved = nextReserved ? kBufferSize : 0;
  m_writer.Start(
      [this, position, length] { m_room.WriteThrough(position, reinterpret_cast<const BYTE*>(m_sending), length); });
}

void CTextOutput::WriteOut() {
  m_writer.Wait();
  if (m_length == 0) return;
  const size_t length = m_length;
  const std::uint64_t position = m_position;
  m_length = 0;
  m_reserved = 0;
  m_position += length;
  m_room.WriteThrough(position, reinterpret_cast<const BYTE*>(m_buffer), length);
}

void CTextOutput::Finish() {
  WriteOut();
  m_room.Trim();
}
