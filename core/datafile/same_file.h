// Whether a name leads to a file that is open already: creating a destination empties it,
// so a destination that is the source under another name would destroy what a run is to
// save.
#pragma once

#include "platform/afx/file.h"

// Whether the file that `fileName` names is the one `file` has open: the same file under
// any name, a link or another spelling of the path included; with `standardOutput`, the
// file behind standard output.
BOOL IsSameFile(const CFile& file, LPCSTR fileName, bool standardOutput = false);
