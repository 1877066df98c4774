#include "core/text/standard_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

BOOL OpenStandardOutput(CFile& file, LPCSTR fileName, CFileException* error) {
  if (file.IsOpen()) file.Close();
  // Its flags stay as the program that gave it set them: a write that would wait on it
  // waits for room.
  const int fd = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
  int osError = fd < 0 ? errno : 0;
  struct stat st {};
  if (osError == 0) {
    if ((::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY) {
      osError = EBADF;
    } else if (::fstat(fd, &st) != 0) {
      osError = errno;
    } else if (S_ISDIR(st.st_mode)) {
      osError = EISDIR;
    }
  }
  if (osError == 0) {
    file.m_hFile = fd;
    return TRUE;
  }
  if (fd >= 0) ::close(fd);
  if (error) *error = CFileException(CFileException::OsErrorToException(osError), osError, fileName);
  return FALSE;
}
