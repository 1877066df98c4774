/*
 * Puts a memfd descriptor behind a CFile.
 */
#include "core/conversion/anonymous_file.h"

#include <sys/mman.h>

BOOL OpenAnonymous(CFile& file) {
  if (file.IsOpen()) file.Close();
  // The name need not be unique.
  const int fd = ::memfd_create("vyr", MFD_CLOEXEC);
  if (fd < 0) return FALSE;
  file.m_hFile = fd;
  return TRUE;
}
