// A file that has no name and lives in memory, for a conversion that must leave no file
// behind: it is gone when the last handle to it closes.
#pragma once

#include "platform/afx/file.h"

// Opens `file` on a new such file, for reading and writing: FALSE when none can be made.
BOOL OpenAnonymous(CFile& file);
