// The profile (INI) file functions.
//
// Rules kept from the platform: section and key names compare without regard to case,
// the first matching section and key win, values are trimmed of blanks, a missing file,
// section or key gives the default, an integer is the value's leading digits. A bare file
// name lies in the Windows directory. A parsed copy of each file is kept and checked
// against the file at least every millisecond, so a change shows in every call made once
// it is a millisecond old; calls in between cost a clock read. Only a regular file is
// read, and only its first 64 KiB; anything else counts as a missing file.
#pragma once

#include "platform/win/kernel/win_types.h"

// Stands for GetPrivateProfileString: copies at most size - 1 characters and a NUL;
// returns the number of characters copied. A null default is the empty string.
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size, LPCSTR fileName);
// Stands for GetPrivateProfileInt: the value's leading decimal digits (0 when there are
// none), the default when the key is missing.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName);
// Stands for GetProfileString: the same on WIN.INI.
int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size);
// Stands for GetProfileInt: the same on WIN.INI.
UINT GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue);
