// The files the programs make from another file (a compacted file, a dump, an export) grant
// the group and others no more than the file they are made from.
#pragma once

#include "platform/afx/file.h"

// The permissions of a file made from the one `source` has open (before the umask): read
// and write for the owner, for the group and others no more read and write than `source`
// grants them, and no execute. Raises CFileException when the source cannot be looked at.
UINT PermissionsForCopy(const CFile& source);

// Opens `file` on `fileName`, created for writing as CFile::Open creates a file
// (`openFlags`: modeCreate | modeWrite, with modeNoTruncate to leave its bytes as they are)
// with the permissions of a file made from `source`: FALSE, with the cause in *error, when
// it cannot be. *made, when given, tells whether the file is new: none of its name was
// there before.
BOOL CreateMadeFrom(CFile& file, LPCSTR fileName, const CFile& source, UINT openFlags, CFileException* error,
                    bool* made = nullptr);
