// The room of a file being written: how far it is reserved on the disk, so that bytes held
// back for a later write cannot fail then for lack of room, and how far it is written.
// When room cannot be reserved (no room, a file-size limit, a file system that cannot
// reserve), the writer falls back to writing each piece through as it comes, so that each
// meets its own error. The data file's buffered blocks and the text of the dump and the
// export keep their room here.
#pragma once

#include <cstdint>

#include "core/datafile/writeback_ahead.h"
#include "platform/afx/file.h"

class CRoomReservation {
 public:
  explicit CRoomReservation(CFile& file) : m_file(file), m_writeback(file) {}
  CRoomReservation(const CRoomReservation&) = delete;
  CRoomReservation& operator=(const CRoomReservation&) = delete;

  // Takes the open file as it stands: its bytes are written and their room is its own.
  // Only a regular file is reserved ahead and written in place; pipes and terminals take
  // their bytes in order, wherever the position says, and never run out of room. So does
  // a file written `atSharedOffset` (standard output, whose offset the commands after
  // this program may share): it is never reserved ahead of or cut. With `sendAhead`, a
  // regular file's bytes go to the disk while it is written (CWritebackAhead).
  void Start(bool atSharedOffset, bool sendAhead);

  // Whether room up to `upTo` is reserved already.
  bool Reserved(std::uint64_t upTo) const { return !m_reservable || upTo <= m_reservedEnd; }
  // Whether room up to `upTo` is reserved, reserving it if need be; false when it cannot
  // be, which changes nothing else.
  bool Reserve(std::uint64_t upTo);
  // Room for a piece held back up to `upTo`: false when the writes go through already, or
  // when the room cannot be reserved, and then they go through from now on.
  bool RoomForWrite(std::uint64_t upTo);
  bool WritesThrough() const { return m_writeThrough; }
  // A held-back piece failed to reach the file: every later piece meets its own error.
  void WriteThroughFromNow() { m_writeThrough = true; }

  // Whether the file takes its bytes in order, wherever the position says.
  bool InOrder() const { return m_inOrder; }
  // Writes all `count` bytes at `position` (in order, for a file that takes them so) or
  // raises CFileException; the bytes that reached the file count as written even then.
  void WriteThrough(std::uint64_t position, const BYTE* data, size_t count);

  std::uint64_t WrittenEnd() const { return m_writtenEnd; }
  std::uint64_t ReservedEnd() const { return m_reservedEnd; }
  // The file was cut or extended to `length`: written up to there, reserved no further.
  void Cut(std::uint64_t length);
  // Gives back the room reserved beyond the bytes written; raises CFileException.
  void Trim();

 private:
  CFile& m_file;
  bool m_reservable = false;
  bool m_inOrder = false;
  bool m_writeThrough = false;
  // Bytes [0, m_writtenEnd) are the file's; room up to m_reservedEnd is reserved.
  std::uint64_t m_writtenEnd = 0;
  std::uint64_t m_reservedEnd = 0;
  CWritebackAhead m_writeback;
};
