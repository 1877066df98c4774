// The buffered writes of a data file's blocks: a file written block by block, mostly at its
// end and now and then a block rewritten soon after it was written, goes to the system in
// large writes. A write is held back only in room reserved on the disk (CRoomReservation),
// so that it cannot fail later for lack of room; when the room cannot be reserved, every
// write goes through as it comes and meets its own error. A write error found while sending
// what is held back is raised by the call that sends it, and from then on every write goes
// through.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>

#include "core/datafile/room_reservation.h"
#include "platform/afx/file.h"

class CBlockWriter {
 public:
  explicit CBlockWriter(CFile& file) : m_file(file), m_room(file) {}
  CBlockWriter(const CBlockWriter&) = delete;
  CBlockWriter& operator=(const CBlockWriter&) = delete;

  // The file's bytes go to the disk while it is written, for a file that is synced when it
  // is complete (from the next Start on).
  void SendAhead(bool on) { m_sendAhead = on; }
  // Takes the open file as it stands, before its first write or a change of its length;
  // later calls do nothing until Reset.
  void Start() {
    if (!m_started) Begin();
  }
  bool Started() const { return m_started; }

  // Writes `count` bytes at `position`, or holds them back; a failed write raises
  // CFileException.
  void Write(std::uint64_t position, const BYTE* data, UINT count) {
    // Most writes of a data file's blocks join the held-back bytes in room already reserved.
    if (m_room.Reserved(position + count) && JoinBuffer(position, data, count)) return;
    WriteAny(position, data, count);
  }
  // Reserves room up to `upTo`, as a hint: false when it cannot be had, and the writes
  // then reserve their own room.
  bool Reserve(std::uint64_t upTo);
  // Sends what is held back to the file.
  void Flush();
  // The file is complete: what is held back goes to the file, the room reserved beyond its
  // bytes is given back.
  void Finish();
  // The file's length, given its length on the disk: the bytes held back included, the
  // room reserved beyond its bytes left out.
  std::uint64_t Length(std::uint64_t onDisk) const;
  // The file's length was set to `length` (after a Start and a Flush).
  void Cut(std::uint64_t length) { m_room.Cut(length); }
  // The file was closed: nothing is held back, nothing started.
  void Reset();

 private:
  void Begin();
  // Copies the bytes into the held-back ones when they land inside them or right after
  // them; false when they do not.
  bool JoinBuffer(std::uint64_t position, const BYTE* data, UINT count) {
    // Bytes inside the buffered range or right after it (a file growing at its end, a
    // block rewritten soon after it was written) join the buffer.
    if (m_bufferLength == 0 || position < m_bufferStart || position - m_bufferStart > m_bufferLength ||
        position + count > m_bufferStart + kBufferSize) {
      return false;
    }
    const size_t offset = static_cast<size_t>(position - m_bufferStart);
    std::memcpy(m_buffer.get() + offset, data, count);
    if (offset + count > m_bufferLength) m_bufferLength = offset + count;
    return true;
  }
  // Write in every case; Write itself takes the common one first.
  void WriteAny(std::uint64_t position, const BYTE* data, UINT count);

  static constexpr size_t kBufferSize = 256 * 1024;

  CFile& m_file;
  CRoomReservation m_room;
  bool m_sendAhead = false;
  bool m_started = false;
  // Held back: bytes [m_bufferStart, + m_bufferLength). The buffer itself is taken by the
  // first write that joins it: a file written only in large pieces never needs one.
  std::unique_ptr<BYTE[]> m_buffer;
  std::uint64_t m_bufferStart = 0;
  size_t m_bufferLength = 0;
};
