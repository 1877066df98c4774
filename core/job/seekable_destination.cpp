/*
 * Probes with a seek that moves nothing, and closes the file on refusal.
 */
#include "core/job/seekable_destination.h"

BOOL RequireSeek(CFile& file, CFileException* error) {
  try {
    file.Seek(0, CFile::current);
    return TRUE;
  } catch (const CFileException& refused) {
    if (error) *error = refused;
  }
  file.Close();
  return FALSE;
}
