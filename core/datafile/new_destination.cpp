/*
 * Unlinks an empty destination that the run made, once the open file and its name prove to be one
 * file.
 */
#include "core/datafile/new_destination.h"

#include <sys/stat.h>
#include <unistd.h>

CNewDestination::CNewDestination(const CFile& file, LPCSTR name, bool made)
    : m_file(file), m_name(name ? name : ""), m_made(made && name && *name) {}

CNewDestination::~CNewDestination() { RemoveIfEmpty(); }

void CNewDestination::RemoveIfEmpty() {
  if (!m_made || m_kept || !m_file.IsOpen()) return;
  // Cleared before the checks, so an explicit call leaves the destructor nothing to do.
  m_made = false;
  try {
    if (m_file.GetLength() != 0) return;
  } catch (const CFileException&) {
    return;
  }
  struct stat open {};
  struct stat named {};
  if (::fstat(m_file.m_hFile, &open) != 0 || ::lstat(m_name.c_str(), &named) != 0) return;
  if (S_ISREG(open.st_mode) && open.st_dev == named.st_dev && open.st_ino == named.st_ino) ::unlink(m_name.c_str());
}
