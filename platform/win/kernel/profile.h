// The profile (INI) file functions.
//
// Rules kept from the platform: section and key names compare without regard to case,
// the first matching section and key win, values are trimmed of blanks, a missing file,
// section or key gives the default, an integer is the value's leading digits. A bare file
// name lies in the Windows directory. Every call sees the file as it is now: a parsed copy
// is kept and refreshed whenever the file changes, which keeps repeated reads cheap.
#pragma once

#include "platform/win/kernel/win_types.h"

// Stands for GetPrivateProfileString: copies at most size - 1 characters and a NUL;
// returns the number of characters copied. A null default is the empty string.
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                            int size, LPCSTR fileName);
// Stands for GetPrivateProfileInt: the value's leading decimal digits (0 when there are
// none), the default when the key is missing.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName);
// Stands for GetProfileString: the same on WIN.INI.
int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size);
// Stands for GetProfileInt: the same on WIN.INI.
UINT GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue);
