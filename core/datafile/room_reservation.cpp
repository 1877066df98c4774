/*
 * Tracks how far a file is written and how far its room is reserved. Start takes both ends from
 * the file's size, Reserve moves the reserved end forward, WriteThrough the written end, and Trim
 * cuts the file back to what was written. Once RoomForWrite fails, it keeps refusing until the
 * next Start.
 */
#include "core/datafile/room_reservation.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// Room is reserved ahead of the writes in steps of this size.
constexpr std::uint64_t kReserveStep = 4 * 1024 * 1024;

}  // namespace

void CRoomReservation::Start(bool atSharedOffset, bool sendAhead) {
  struct stat st {};
  const bool known = m_file.IsOpen() && ::fstat(m_file.m_hFile, &st) == 0;
  const bool regular = known && S_ISREG(st.st_mode);
  m_reservable = regular && !atSharedOffset;
  // A block device is neither reserved nor taken in order: it is written by position. A file whose
  // status cannot be read is treated like a pipe.
  m_inOrder = atSharedOffset || !known || (!regular && !S_ISBLK(st.st_mode));
  m_writeThrough = false;
  m_writtenEnd = m_reservable ? static_cast<std::uint64_t>(st.st_size) : 0;
  m_reservedEnd = m_writtenEnd;
  m_writeback.Start(m_reservable && sendAhead, m_writtenEnd);
}

bool CRoomReservation::Reserve(std::uint64_t upTo) {
  if (Reserved(upTo)) return true;
  // In large steps, so that a long run of small writes costs few calls; when a step is
  // refused, the room for just these bytes may still be there.
  const std::uint64_t step = std::max<std::uint64_t>(upTo, m_reservedEnd + kReserveStep);
  // With 1 MiB reserved and 100 bytes more wanted, the first try reaches 5 MiB and the second just
  // those 100 bytes.
  for (const std::uint64_t target : {step, upTo}) {
    if (::posix_fallocate(m_file.m_hFile, static_cast<off_t>(m_reservedEnd),
                          static_cast<off_t>(target - m_reservedEnd)) == 0) {
      m_reservedEnd = target;
      return true;
    }
  }
  return false;
}

bool CRoomReservation::RoomForWrite(std::uint64_t upTo) {
  if (m_writeThrough) return false;
  if (Reserve(upTo)) return true;
  m_writeThrough = true;
  return false;
}

void CRoomReservation::WriteThrough(std::uint64_t position, const BYTE* data, size_t count) {
  if (m_inOrder) {
    m_file.Write(data, static_cast<UINT>(count));
    return;
  }
  size_t done = 0;
  while (done < count) {
    const ssize_t n = ::pwrite(m_file.m_hFile, data + done, count - done, static_cast<off_t>(position + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      CFileException::ThrowOsError(errno);
    }
    // Without this, a write that takes nothing would repeat forever.
    if (n == 0) CFileException::ThrowOsError(ENOSPC);
    done += static_cast<size_t>(n);
    // Rewriting an earlier piece must not pull the end back: 512 bytes written at 0 leave an end
    // of 4096 where it is.
    m_writtenEnd = std::max(m_writtenEnd, position + done);
  }
  m_writeback.Written(m_writtenEnd);
}

void CRoomReservation::Cut(std::uint64_t length) {
  m_writtenEnd = length;
  m_reservedEnd = std::min(m_reservedEnd, length);
  m_writeback.Cut(length);
}

void CRoomReservation::Trim() {
  if (m_reservedEnd <= m_writtenEnd) return;
  // Reserving also lengthened the file, so without this cut it would end in zeros.
  if (::ftruncate(m_file.m_hFile, static_cast<off_t>(m_writtenEnd)) != 0) CFileException::ThrowOsError(errno);
  m_reservedEnd = m_writtenEnd;
}
