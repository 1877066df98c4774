/*
 * Creates or reopens an output file with permissions derived from an already open source file, and
 * hands the resulting descriptor to a CFile.
 */
#include "core/datafile/file_made_from.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/host/created_file.h"
#include "platform/win/kernel/file_mode.h"

// Asks the open descriptor, not a path, so a renamed source still answers; a failure is raised,
// even through CreateMadeFrom, which returns FALSE when the open fails.
UINT PermissionsForCopy(const CFile& source) {
  struct stat st {};
  if (::fstat(source.m_hFile, &st) != 0) CFileException::ThrowOsError(errno);
  return win::PermissionsMadeFrom(st.st_mode);
}

BOOL CreateMadeFrom(CFile& file, LPCSTR fileName, const CFile& source, UINT openFlags, CFileException* error,
                    bool* made) {
  if (made) *made = false;
  if (file.IsOpen()) file.Close();
  const mode_t permissions = static_cast<mode_t>(PermissionsForCopy(source));
  const int access = (openFlags & 3) == CFile::modeReadWrite ? O_RDWR : O_WRONLY;
  const host::Creation creation =
      (openFlags & CFile::modeNoTruncate) ? host::Creation::Kept : host::Creation::Emptied;
  int fd = -1;
  if (!fileName || !*fileName) {
    // Sets errno by hand so that a missing name takes the same error path as a failed open.
    errno = ENOENT;
  } else {
    fd = host::OpenCreatedFile(fileName, access | O_CLOEXEC, creation, permissions, made);
  }
  if (fd < 0) {
    const int osError = errno;
    if (error) *error = CFileException(CFileException::OsErrorToException(osError), osError, fileName);
    return FALSE;
  }
  file.m_hFile = fd;
  return TRUE;
}
