/*
 * Duplicates an open descriptor into another CFile.
 */
#include "core/conversion/file_duplicate.h"

#include <fcntl.h>

BOOL OpenDuplicate(CFile& file, const CFile& other) {
  if (file.IsOpen()) file.Close();
  if (!other.IsOpen()) return FALSE;
  // Both descriptors share one file position.
  const int fd = ::fcntl(other.m_hFile, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return FALSE;
  file.m_hFile = fd;
  return TRUE;
}
