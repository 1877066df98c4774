// Copying files that may be stored compressed, as LZEXPAND does: a file in the SZDD format
// (what the old COMPRESS wrote) arrives expanded, any other file unchanged.
#pragma once

#include "platform/win/kernel/open_file.h"
#include "platform/win/kernel/win_types.h"

constexpr int LZERROR_BADINHANDLE = -1;
constexpr int LZERROR_BADOUTHANDLE = -2;
constexpr int LZERROR_READ = -3;
constexpr int LZERROR_WRITE = -4;
constexpr int LZERROR_GLOBALLOC = -5;

// Stands for LZStart: prepares a series of CopyLZFile calls; nonzero on success.
int LZStart();
// Stands for LZDone: ends the series that LZStart began.
void LZDone();
// Stands for LZOpenFile: opens a file to read (OF_READ) or creates one to write
// (OF_CREATE); a handle for CopyLZFile and LZClose, or -1.
int LZOpenFile(LPCSTR name, OFSTRUCT* of, WORD style);
// Stands for CopyLZFile: copies source to target, expanding a compressed source; the
// number of bytes written, or a negative LZERROR_ code.
LONG CopyLZFile(int source, int target);
// Stands for LZClose: closes a handle from LZOpenFile.
void LZClose(int file);
