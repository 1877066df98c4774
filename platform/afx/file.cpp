#include "platform/afx/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/afx/page_block.h"
#include "platform/win/user/gathered_output.h"

namespace {

constexpr size_t kWriteBufferSize = 256 * 1024;
// Room is reserved ahead of the writes in steps of this size.
constexpr std::uint64_t kReserveStep = 4 * 1024 * 1024;
// A file written with writeback ahead sends each further this many bytes to the disk.
constexpr std::uint64_t kWritebackStep = 2 * 1024 * 1024;
constexpr size_t kPageSize = 32 * 1024;
// 2 MiB: enough for the chains of a long-used file at the block limit, which interleave
// over a megabyte or two, to be read about once.
constexpr size_t kPageCount = 64;

}  // namespace

struct CFile::CachePage {
  std::uint64_t index = 0;
  size_t length = 0;
  std::uint64_t lastUse = 0;
  bool valid = false;
  // A part of the cache's memory, left as it comes: the read fills it.
  BYTE* data = nullptr;
};

int CFileException::OsErrorToException(LONG osError) {
  switch (osError) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return accessDenied;
    case EBADF: return invalidFile;
    case ENOSPC:
    case EFBIG:
    case EDQUOT: return diskFull;
    case ESPIPE:
    case EINVAL: return badSeek;
    case EIO: return hardIO;
    case EBUSY:
    case ETXTBSY: return sharingViolation;
    default: return generic;
  }
}

void CFileException::ThrowOsError(LONG osError, LPCSTR fileName) {
  throw CFileException(OsErrorToException(osError), osError, fileName);
}

CFile::CFile() = default;

CFile::~CFile() {
  if (!IsOpen()) return;
  try {
    Close();
  } catch (const CFileException&) {
    // A destructor cannot report; an owner that cares closes the file itself.
  }
}

// Stands for CFile::Open. Kept: read, write and read-write modes, create (truncating
// unless modeNoTruncate), failure as FALSE with the cause in *error. A directory is not a
// file that can be opened. Left out: the share and inheritance modes. The name is a host
// path, as the file dialogs give it and the command line has it. Added: a file
// created for writing is locked (an exclusive flock, not waiting) before it is emptied, so
// that two runs never write one file at once and a file that another run holds keeps its
// bytes; the lock lasts until the file is closed.
BOOL CFile::Open(LPCSTR fileName, UINT openFlags, CFileException* error) {
  if (IsOpen()) Close();
  // Opened without waiting: a named pipe given as a file must fail, not hang the program
  // until something opens its other end.
  int flags = O_CLOEXEC | O_NONBLOCK;
  switch (openFlags & 3) {
    case modeWrite: flags |= O_WRONLY; break;
    case modeReadWrite: flags |= O_RDWR; break;
    default: flags |= O_RDONLY; break;
  }
  const bool creates = (openFlags & (modeCreate | modeCreateNew)) != 0;
  const bool empties = (openFlags & modeCreate) && !(openFlags & modeNoTruncate);
  if (openFlags & modeCreateNew) {
    flags |= O_CREAT | O_EXCL | O_NOFOLLOW;
  } else if (openFlags & modeCreate) {
    flags |= O_CREAT;
  }
  const std::string host = fileName ? fileName : "";
  int fd = host.empty() ? -1 : ::open(host.c_str(), flags, 0666);
  int osError = host.empty() ? ENOENT : errno;
  struct stat st {};
  if (fd >= 0) {
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
      osError = S_ISDIR(st.st_mode) ? EISDIR : errno;
    } else if (creates && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
      // Held by another run. (A file system without locks leaves the file unlocked.)
      osError = EBUSY;
    } else if (empties && S_ISREG(st.st_mode) && ::ftruncate(fd, 0) != 0) {
      osError = errno;
    } else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
      osError = errno;
    } else {
      osError = 0;
    }
    if (osError != 0) {
      ::close(fd);
      fd = -1;
    }
  }
  if (fd < 0) {
    if (error) *error = CFileException(CFileException::OsErrorToException(osError), osError, fileName);
    return FALSE;
  }
  Attach(fd, fileName, host, st, creates, empties, openFlags);
  return TRUE;
}

BOOL CFile::OpenAnonymous(LPCSTR fileName, UINT openFlags, CFileException* error) {
  if (IsOpen()) Close();
  const int fd = ::memfd_create("vyr", MFD_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    const int osError = errno;
    if (fd >= 0) ::close(fd);
    if (error) *error = CFileException(CFileException::OsErrorToException(osError), osError, fileName);
    return FALSE;
  }
  // No folder holds it, so there is no folder entry to put on stable storage.
  Attach(fd, fileName, std::string(), st, false, true, openFlags);
  return TRUE;
}

BOOL CFile::OpenDuplicate(const CFile& other, UINT openFlags, CFileException* error) {
  if (IsOpen()) Close();
  const int fd = other.IsOpen() ? ::fcntl(other.m_hFile, F_DUPFD_CLOEXEC, 0) : -1;
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    const int osError = !other.IsOpen() ? EBADF : errno;
    if (fd >= 0) ::close(fd);
    if (error) *error = CFileException(CFileException::OsErrorToException(osError), osError, other.m_fileName);
    return FALSE;
  }
  Attach(fd, other.m_fileName, other.m_hostPath, st, false, false, openFlags);
  return TRUE;
}

void CFile::Attach(int fd, LPCSTR fileName, const std::string& host, const struct stat& st, bool creates, bool empties,
                   UINT openFlags) {
  m_hFile = fd;
  m_fileName = fileName;
  m_hostPath = host;
  m_position = 0;
  ResetBuffers();
  m_regular = S_ISREG(st.st_mode);
  // Pipes and terminals take their bytes in order, wherever the position says.
  m_sequential = !m_regular && !S_ISBLK(st.st_mode);
  m_writtenEnd = m_regular && !empties ? static_cast<std::uint64_t>(st.st_size) : 0;
  m_reservedEnd = m_writtenEnd;
  m_writebackAhead = m_regular && (openFlags & osWritebackAhead) != 0;
  m_writebackStart = m_writtenEnd;
  m_created = creates;
  if ((openFlags & 3) == modeWrite) {
    // The buffer itself is taken by the first write that joins it: a file written only in
    // large pieces never needs one.
    m_writeThrough = false;
  } else if ((openFlags & 3) == modeRead) {
    // A file read from start to end needs a page to read from and the one before it.
    m_pages.resize((openFlags & osSequentialScan) ? 2 : kPageCount);
  }
}

void CFile::ResetBuffers() {
  m_writeBuffer.reset();
  m_bufferStart = 0;
  m_bufferLength = 0;
  m_writeThrough = true;
  m_pages.clear();
  m_pageMemory.reset();
  m_lastPage = nullptr;
  m_useClock = 0;
}

// Stands for CFile::Seek: moves the file position; a position before the start raises
// badSeek. Positions past the end are allowed, as the platform allows them.
LONG CFile::Seek(LONG offset, UINT from) {
  std::int64_t base = 0;
  if (from == current) base = static_cast<std::int64_t>(m_position);
  if (from == end) base = GetLength();
  const std::int64_t target = base + offset;
  if (!IsOpen() || target < 0 || target > INT32_MAX) {
    throw CFileException(CFileException::badSeek, EINVAL, m_fileName);
  }
  m_position = static_cast<std::uint64_t>(target);
  return static_cast<LONG>(target);
}

const CFile::CachePage* CFile::CachedPage(std::uint64_t index) {
  // Blocks are mostly read near the one read before.
  if (m_lastPage && m_lastPage->valid && m_lastPage->index == index) {
    m_lastPage->lastUse = ++m_useClock;
    return m_lastPage;
  }
  CachePage* victim = &m_pages.front();
  for (CachePage& page : m_pages) {
    if (page.valid && page.index == index) {
      page.lastUse = ++m_useClock;
      m_lastPage = &page;
      return &page;
    }
    if (!page.valid || page.lastUse < victim->lastUse) victim = &page;
  }
  victim->valid = false;
  if (!m_pageMemory) {
    // m_writtenEnd is the file's length when it was opened.
    const size_t bytes = m_pages.size() * kPageSize;
    // One block for every page; as huge pages when the file fills the cache, while a
    // smaller file touches only the pages it reads into.
    m_pageMemory = std::make_unique<CPageBlock>(bytes, m_writtenEnd >= bytes);
    for (size_t i = 0; i < m_pages.size(); ++i) m_pages[i].data = m_pageMemory->bytes() + i * kPageSize;
  }
  size_t got = 0;
  const std::uint64_t start = index * kPageSize;
  while (got < kPageSize) {
    const ssize_t n = ::pread(m_hFile, victim->data + got, kPageSize - got, static_cast<off_t>(start + got));
    if (n < 0) {
      if (errno == EINTR) continue;
      CFileException::ThrowOsError(errno, m_fileName);
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  victim->index = index;
  victim->length = got;
  victim->valid = true;
  victim->lastUse = ++m_useClock;
  m_lastPage = victim;
  return victim;
}

void CFile::ReadAt(std::uint64_t position, BYTE* buffer, size_t count, size_t& got) {
  got = 0;
  if (!m_pages.empty()) {
    while (got < count) {
      const std::uint64_t at = position + got;
      const CachePage* page = CachedPage(at / kPageSize);
      const size_t offset = static_cast<size_t>(at % kPageSize);
      if (offset >= page->length) break;
      const size_t take = std::min(count - got, page->length - offset);
      std::memcpy(buffer + got, page->data + offset, take);
      got += take;
      if (page->length < kPageSize) break;
    }
    return;
  }
  Flush();
  while (got < count) {
    const ssize_t n = ::pread(m_hFile, buffer + got, count - got, static_cast<off_t>(position + got));
    if (n < 0) {
      if (errno == EINTR) continue;
      CFileException::ThrowOsError(errno, m_fileName);
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
}

// Stands for CFile::Read: reads up to count bytes at the file position; fewer at the end
// of the file. A failed read raises CFileException.
UINT CFile::Read(void* buffer, UINT count) {
  // A job reads and writes all the time it works without the message loop.
  win::ShowDueOutput();
  // Most reads of a data file's blocks lie inside the page read from last.
  if (m_lastPage && m_lastPage->valid) {
    CachePage& page = *m_lastPage;
    const std::uint64_t start = page.index * kPageSize;
    if (m_position >= start && m_position - start + count <= page.length) {
      std::memcpy(buffer, page.data + (m_position - start), count);
      page.lastUse = ++m_useClock;
      m_position += count;
      return count;
    }
  }
  return ReadAny(buffer, count);
}

// Kept out of line, so that the common cases need no more than a leaf function.
[[gnu::noinline]] UINT CFile::ReadAny(void* buffer, UINT count) {
  if (!IsOpen()) throw CFileException(CFileException::invalidFile, EBADF, m_fileName);
  size_t got = 0;
  ReadAt(m_position, static_cast<BYTE*>(buffer), count, got);
  m_position += got;
  return static_cast<UINT>(got);
}

void CFile::WriteThrough(std::uint64_t position, const BYTE* data, size_t count) {
  size_t done = 0;
  while (done < count) {
    const ssize_t n = m_sequential ? ::write(m_hFile, data + done, count - done)
                                   : ::pwrite(m_hFile, data + done, count - done, static_cast<off_t>(position + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      CFileException::ThrowOsError(errno, m_fileName);
    }
    if (n == 0) CFileException::ThrowOsError(ENOSPC, m_fileName);
    done += static_cast<size_t>(n);
    m_writtenEnd = std::max(m_writtenEnd, position + done);
  }
  if (m_writebackAhead && m_writtenEnd >= m_writebackStart + kWritebackStep) StartWriteback();
}

void CFile::StartWriteback() {
  // Only a start: the sync at the end still waits for every byte and meets every error,
  // so a refusal here changes nothing.
  ::sync_file_range(m_hFile, static_cast<off_t>(m_writebackStart), static_cast<off_t>(m_writtenEnd - m_writebackStart),
                    SYNC_FILE_RANGE_WRITE);
  m_writebackStart = m_writtenEnd;
}

bool CFile::Reserve(std::uint64_t upTo) {
  if (Reserved(upTo)) return true;
  // In large steps, so that a long run of small writes costs few calls; when a step is
  // refused, the room for just these bytes may still be there.
  const std::uint64_t step = std::max<std::uint64_t>(upTo, m_reservedEnd + kReserveStep);
  for (const std::uint64_t target : {step, upTo}) {
    if (::posix_fallocate(m_hFile, static_cast<off_t>(m_reservedEnd), static_cast<off_t>(target - m_reservedEnd)) ==
        0) {
      m_reservedEnd = target;
      return true;
    }
  }
  return false;
}

BOOL CFile::ReserveRoom(DWORD count) {
  if (!IsOpen()) throw CFileException(CFileException::invalidFile, EBADF, m_fileName);
  return Reserve(m_position + count) ? TRUE : FALSE;
}

// Stands for CFile::Write: writes all count bytes at the file position or raises
// CFileException (diskFull when the room runs out). A buffered write is taken only when
// the room for its bytes is reserved on the disk, so that it cannot fail later for lack
// of room; when the room cannot be reserved (no room, a file-size limit, a file system
// that cannot reserve), the file writes through from then on and each write meets its
// own error.
void CFile::Write(const void* buffer, UINT count) {
  win::ShowDueOutput();
  // Most writes of a data file's blocks join the buffer in room already reserved.
  if (Reserved(m_position + count) && JoinBuffer(buffer, count)) return;
  WriteAny(buffer, count);
}

bool CFile::JoinBuffer(const void* data, UINT count) {
  // Bytes inside the buffered range or right after it (a file growing at its end, a
  // block rewritten soon after it was written) join the buffer.
  const std::uint64_t at = m_position;
  if (m_bufferLength == 0 || at < m_bufferStart || at - m_bufferStart > m_bufferLength ||
      at + count > m_bufferStart + kWriteBufferSize) {
    return false;
  }
  const size_t offset = static_cast<size_t>(at - m_bufferStart);
  std::memcpy(m_writeBuffer.get() + offset, data, count);
  m_bufferLength = std::max(m_bufferLength, offset + count);
  m_position = at + count;
  return true;
}

[[gnu::noinline]] void CFile::WriteAny(const void* buffer, UINT count) {
  if (!IsOpen()) throw CFileException(CFileException::invalidFile, EBADF, m_fileName);
  const BYTE* data = static_cast<const BYTE*>(buffer);
  const std::uint64_t at = m_position;
  if (!m_writeThrough && !Reserve(at + count)) {
    Flush();
    m_writeThrough = true;
  }
  if (!m_writeThrough && JoinBuffer(data, count)) return;
  if (m_writeThrough || (m_bufferLength > 0 && at + count <= m_bufferStart)) {
    // Bytes before the buffered ones go straight to the file; a pipe takes everything in
    // order.
    if (m_sequential) Flush();
    WriteThrough(at, data, count);
  } else {
    Flush();
    // A large piece gains nothing from a copy into the buffer.
    if (count >= kWriteBufferSize / 2) {
      WriteThrough(at, data, count);
    } else {
      if (!m_writeBuffer) m_writeBuffer.reset(new BYTE[kWriteBufferSize]);
      std::memcpy(m_writeBuffer.get(), data, count);
      m_bufferStart = at;
      m_bufferLength = count;
    }
  }
  m_position = at + count;
}

// Stands for CFile::Flush: the buffered bytes go to the file. A failure raises
// CFileException; the bytes that did not reach the file are dropped and the file writes
// through from then on.
void CFile::Flush() {
  if (m_bufferLength == 0) return;
  const size_t length = m_bufferLength;
  m_bufferLength = 0;
  try {
    WriteThrough(m_bufferStart, m_writeBuffer.get(), length);
  } catch (const CFileException&) {
    m_writeThrough = true;
    throw;
  }
}

// Stands for CFile::GetLength: the length in bytes, buffered bytes included.
DWORD CFile::GetLength() const {
  struct stat st {};
  if (!IsOpen() || ::fstat(m_hFile, &st) != 0) {
    CFileException::ThrowOsError(IsOpen() ? errno : EBADF, m_fileName);
  }
  // Room reserved beyond the bytes written is not part of the file.
  std::uint64_t length = m_reservedEnd > m_writtenEnd ? m_writtenEnd : static_cast<std::uint64_t>(st.st_size);
  if (m_bufferLength > 0) length = std::max(length, m_bufferStart + m_bufferLength);
  return static_cast<DWORD>(std::min<std::uint64_t>(length, UINT32_MAX));
}

// Stands for CFile::SetLength: the file is cut or extended (with zeros) to newLength.
void CFile::SetLength(DWORD newLength) {
  if (!IsOpen()) throw CFileException(CFileException::invalidFile, EBADF, m_fileName);
  Flush();
  if (::ftruncate(m_hFile, static_cast<off_t>(newLength)) != 0) {
    CFileException::ThrowOsError(errno, m_fileName);
  }
  m_writtenEnd = newLength;
  m_reservedEnd = std::min<std::uint64_t>(m_reservedEnd, newLength);
}

void CFile::Trim() {
  if (m_reservedEnd <= m_writtenEnd) return;
  if (::ftruncate(m_hFile, static_cast<off_t>(m_writtenEnd)) != 0) CFileException::ThrowOsError(errno, m_fileName);
  m_reservedEnd = m_writtenEnd;
}

void CFile::Sync() {
  if (!IsOpen()) throw CFileException(CFileException::invalidFile, EBADF, m_fileName);
  Flush();
  Trim();
  if (!m_regular) return;
  if (::fsync(m_hFile) != 0) CFileException::ThrowOsError(errno, m_fileName);
  if (!m_created) return;
  // The name of a new file lives in its folder, which must reach the disk as well.
  const size_t slash = m_hostPath.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : m_hostPath.substr(0, slash);
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) CFileException::ThrowOsError(errno, m_fileName);
  const int synced = ::fsync(dir);
  const int syncError = errno;
  ::close(dir);
  if (synced != 0 && syncError != EINVAL) CFileException::ThrowOsError(syncError, m_fileName);
}

// Stands for CFile::Close: flushes and closes; a failure raises CFileException after the
// handle is released, so the object is closed either way.
void CFile::Close() {
  if (!IsOpen()) return;
  int osError = 0;
  try {
    Flush();
    Trim();
  } catch (const CFileException& e) {
    osError = e.m_lOsError;
  }
  if (::close(m_hFile) != 0 && osError == 0 && errno != EINTR) osError = errno;
  m_hFile = hFileNull;
  ResetBuffers();
  if (osError != 0) CFileException::ThrowOsError(osError, m_fileName);
}

// Stands for CFile::Remove: deletes the named file or raises CFileException.
void CFile::Remove(LPCSTR fileName) {
  const std::string host = fileName ? fileName : "";
  if (host.empty() || ::unlink(host.c_str()) != 0) {
    CFileException::ThrowOsError(host.empty() ? ENOENT : errno, fileName);
  }
}

BOOL CFile::IsSameFile(LPCSTR fileName) const {
  struct stat mine {
  }, other{};
  if (!IsOpen() || ::fstat(m_hFile, &mine) != 0) return FALSE;
  const std::string host = fileName ? fileName : "";
  if (host.empty() || ::stat(host.c_str(), &other) != 0) return FALSE;
  return mine.st_dev == other.st_dev && mine.st_ino == other.st_ino;
}
