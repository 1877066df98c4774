// A durable result: the file's bytes on stable storage, and with a new file its name, which
// lives in its folder.
#pragma once

#include "platform/afx/file.h"

// Puts what `file` holds on stable storage and, when it is a regular file that was created
// as `createdName`, the folder entry of that name; raises CFileException on failure. A pipe
// or a terminal has nothing to put on the disk; standard output, which this program did
// not create, is given no `createdName`.
void SyncWithFolderEntry(CFile& file, LPCSTR createdName);
