// The platform's string calls on NUL-terminated texts in the Windows character set, which
// has one byte per character.
#pragma once

#include "platform/win/kernel/win_types.h"

// Stands for lstrcpy: copies text and its NUL to buffer; returns buffer.
LPSTR lstrcpy(LPSTR buffer, LPCSTR text);
// Stands for lstrcat: appends text and its NUL to buffer; returns buffer.
LPSTR lstrcat(LPSTR buffer, LPCSTR text);
// Stands for lstrlen: the number of characters before the NUL; 0 for no text.
int lstrlen(LPCSTR text);
// Stands for AnsiNext: the character after current, or current itself at the NUL.
LPSTR AnsiNext(LPCSTR current);
// Stands for AnsiPrev: the character before current, or start when current is start.
LPSTR AnsiPrev(LPCSTR start, LPCSTR current);
