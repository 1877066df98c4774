// The temporary file a conversion writes: created new in the current directory, removed
// through the folder it was created in.
#pragma once

#include "core/datafile/data_file.h"

namespace old_file {

// Opens `file` for writing on a new temporary file in the current directory, never over
// an existing file or through a link, readable and writable by its owner alone, and sets
// its m_strPathName: TRUE on success. The current directory may hold a file of that name
// that is not this run's (the user's own, or one left by a run that was killed), so when
// "QELCONV.TMP" is taken the next free name of QELCONV1.TMP, ..., QELCON10.TMP, ... is
// used.
BOOL CreateTemporaryFile(CDataFile& file);

// Removes the temporary file through the folder it was created in, wherever the current
// directory is now; a file already gone counts as removed. Other failures raise
// CFileException.
void RemoveTemporaryFile();

// For a signal handler: removes the temporary file, if there is one. Async-signal-safe.
void RemoveTemporaryFileNow();

}  // namespace old_file
