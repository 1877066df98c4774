// A second handle to a file that is open, which outlives the first: the converted file
// that lives in memory becomes the job's source so.
#pragma once

#include "platform/afx/file.h"

// Opens `file` on the file that `other` has open, through a handle of its own; `other` may
// be closed afterwards. FALSE when no handle can be had.
BOOL OpenDuplicate(CFile& file, const CFile& other);
