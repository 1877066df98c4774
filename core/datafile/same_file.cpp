/*
 * Compares device and inode numbers, which do not depend on the path; a name that cannot be looked
 * up counts as another file.
 */
#include "core/datafile/same_file.h"

#include <sys/stat.h>
#include <unistd.h>

BOOL IsSameFile(const CFile& file, LPCSTR fileName, bool standardOutput) {
  struct stat mine {
  }, other{};
  if (!file.IsOpen() || ::fstat(file.m_hFile, &mine) != 0) return FALSE;
  const bool known = standardOutput ? ::fstat(STDOUT_FILENO, &other) == 0
                                    : fileName && *fileName && ::stat(fileName, &other) == 0;
  return known && mine.st_dev == other.st_dev && mine.st_ino == other.st_ino;
}
