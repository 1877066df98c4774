// The program's standard output as a destination (the command line's "-").
#pragma once

#include "platform/afx/file.h"

// Opens `file` on a handle of its own to standard output, which must be open for writing:
// never created, emptied or locked, written in order at the offset it shares with whoever
// gave it (write it through a CTextOutput told so); `fileName` only names it in errors.
// FALSE, with the cause in *error, when it cannot be.
BOOL OpenStandardOutput(CFile& file, LPCSTR fileName, CFileException* error);
