// A compacted file is written out of order (its header last), so its destination must be
// able to seek.
#pragma once

#include "platform/afx/file.h"

// TRUE when the open `file` can seek; else it is closed before anything is written to it
// (a pipe, a FIFO, a socket or a terminal), and FALSE comes with the cause (ESPIPE) in
// *error.
BOOL RequireSeek(CFile& file, CFileException* error);
