/*
 * Syncs the file first and then the folder that holds its name, since syncing a new file's bytes
 * need not make its name durable.
 */
#include "core/datafile/folder_entry_sync.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

void SyncWithFolderEntry(CFile& file, LPCSTR createdName) {
  // A pipe or a terminal cannot be synced (EINVAL).
  if (::fsync(file.m_hFile) != 0 && errno != EINVAL) CFileException::ThrowOsError(errno);
  struct stat st {};
  if (!createdName || !*createdName || ::fstat(file.m_hFile, &st) != 0 || !S_ISREG(st.st_mode)) return;
  const std::string name = createdName;
  const size_t slash = name.rfind('/');
  // "out" gives ".", "/out" gives "/" and "a/out" gives "a".
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) CFileException::ThrowOsError(errno, createdName);
  const int synced = ::fsync(dir);
  // Saved at once, because close may overwrite errno.
  const int syncError = errno;
  ::close(dir);
  if (synced != 0 && syncError != EINVAL) CFileException::ThrowOsError(syncError, createdName);
}
