#include "platform/afx/file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/host/created_file.h"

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

CFile::~CFile() {
  if (!IsOpen()) return;
  try {
    Close();
  } catch (const CFileException&) {
    // A destructor cannot report; an owner that cares closes the file itself.
  }
}

namespace {

// Opens an existing `host` with `flags`, without waiting: a named pipe given as a file
// must not hang the program until something opens its other end. The handle waits in
// its reads and writes from then on. A directory is not a file (EISDIR). -1 with errno
// set on failure.
int OpenExisting(const char* host, int flags) {
  const int fd = ::open(host, flags | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat st {};
  int error = 0;
  if (::fstat(fd, &st) != 0) {
    error = errno;
  } else if (S_ISDIR(st.st_mode)) {
    error = EISDIR;
  } else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    error = errno;
  }
  if (error == 0) return fd;
  ::close(fd);
  errno = error;
  return -1;
}

}  // namespace

// Stands for CFile::Open. Kept: read, write and read-write modes, create (emptying the file
// unless modeNoTruncate), failure as FALSE with the cause in *error. A directory is not a
// file that can be opened. Left out: the share and inheritance modes. The name is a host
// path, as the file dialogs give it and the command line has it. A file opened for
// creation is opened as every file the programs create (host::OpenCreatedFile: never
// through a link, locked for this run until it is closed), with read and write for all
// before the umask.
BOOL CFile::Open(LPCSTR fileName, UINT openFlags, CFileException* error) {
  if (IsOpen()) Close();
  int flags = O_CLOEXEC;
  switch (openFlags & 3) {
    case modeWrite: flags |= O_WRONLY; break;
    case modeReadWrite: flags |= O_RDWR; break;
    default: flags |= O_RDONLY; break;
  }
  int fd = -1;
  if (!fileName || !*fileName) {
    errno = ENOENT;
  } else if (openFlags & modeCreate) {
    const host::Creation creation = (openFlags & modeNoTruncate) ? host::Creation::Kept : host::Creation::Emptied;
    fd = host::OpenCreatedFile(fileName, flags, creation, 0666);
  } else {
    fd = OpenExisting(fileName, flags);
  }
  if (fd < 0) {
    const int osError = errno;
    if (error) *error = CFileException(CFileException::OsErrorToException(osError), osError, fileName);
    return FALSE;
  }
  m_hFile = fd;
  return TRUE;
}

// Stands for CFile::Seek: moves the file position; a position before the start raises
// badSeek, as does one that a LONG cannot hold. Positions past the end are allowed, as the
// platform allows them. A file that cannot seek (a pipe, a terminal) raises badSeek.
LONG CFile::Seek(LONG offset, UINT from) {
  const int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
  const off_t at = ::lseek(m_hFile, offset, whence);
  if (at < 0) CFileException::ThrowOsError(errno);
  if (at > INT32_MAX) throw CFileException(CFileException::badSeek, EINVAL);
  return static_cast<LONG>(at);
}

// Stands for CFile::Read: reads up to count bytes at the file position; fewer at the end
// of the file. A failed read raises CFileException.
UINT CFile::Read(void* buffer, UINT count) {
  auto* bytes = static_cast<BYTE*>(buffer);
  UINT got = 0;
  while (got < count) {
    const ssize_t n = ::read(m_hFile, bytes + got, count - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      CFileException::ThrowOsError(errno);
    }
    if (n == 0) break;
    got += static_cast<UINT>(n);
  }
  return got;
}

// Stands for CFile::Write: writes all count bytes at the file position or raises
// CFileException (diskFull when the room runs out).
void CFile::Write(const void* buffer, UINT count) {
  const auto* bytes = static_cast<const BYTE*>(buffer);
  UINT done = 0;
  while (done < count) {
    const ssize_t n = ::write(m_hFile, bytes + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        // A handle that its giver left non-blocking (standard output): wait for room.
        pollfd ready{m_hFile, POLLOUT, 0};
        ::poll(&ready, 1, -1);
        continue;
      }
      CFileException::ThrowOsError(errno);
    }
    if (n == 0) CFileException::ThrowOsError(ENOSPC);
    done += static_cast<UINT>(n);
  }
}

// Stands for CFile::GetLength: the length in bytes.
DWORD CFile::GetLength() const {
  struct stat st {};
  if (::fstat(m_hFile, &st) != 0) CFileException::ThrowOsError(errno);
  return static_cast<DWORD>(std::min<std::uint64_t>(static_cast<std::uint64_t>(st.st_size), UINT32_MAX));
}

// Stands for CFile::SetLength: the file is cut or extended (with zeros) to newLength.
void CFile::SetLength(DWORD newLength) {
  if (::ftruncate(m_hFile, static_cast<off_t>(newLength)) != 0) CFileException::ThrowOsError(errno);
}

// Stands for CFile::Flush: what the file holds back goes to the system. This one holds
// nothing back (left out: the disk commit, which a durable result asks for itself).
void CFile::Flush() {}

// Stands for CFile::Close: closes; a failure raises CFileException after the handle is
// released, so the object is closed either way.
void CFile::Close() {
  if (!IsOpen()) return;
  const int closed = ::close(m_hFile);
  const int osError = errno;
  m_hFile = hFileNull;
  if (closed != 0 && osError != EINTR) CFileException::ThrowOsError(osError);
}

// Stands for CFile::Remove: deletes the named file or raises CFileException.
void CFile::Remove(LPCSTR fileName) {
  if (!fileName || !*fileName) CFileException::ThrowOsError(ENOENT, fileName);
  if (::unlink(fileName) != 0) CFileException::ThrowOsError(errno, fileName);
}
