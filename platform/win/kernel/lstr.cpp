#include "platform/win/kernel/lstr.h"

#include <cstring>

// Stands for lstrcpy: keeps the platform's lack of a limit, which is the caller's to keep.
LPSTR lstrcpy(LPSTR buffer, LPCSTR text) { return std::strcpy(buffer, text); }

// Stands for lstrcat: keeps the platform's lack of a limit, which is the caller's to keep.
LPSTR lstrcat(LPSTR buffer, LPCSTR text) { return std::strcat(buffer, text); }

// Stands for lstrlen: keeps the 0 for a null text.
int lstrlen(LPCSTR text) { return text != nullptr ? static_cast<int>(std::strlen(text)) : 0; }

// Stands for AnsiNext: one byte a character, as in every single-byte code page.
LPSTR AnsiNext(LPCSTR current) { return const_cast<LPSTR>(*current != '\0' ? current + 1 : current); }

// Stands for AnsiPrev: one byte a character, as in every single-byte code page.
LPSTR AnsiPrev(LPCSTR start, LPCSTR current) { return const_cast<LPSTR>(current > start ? current - 1 : start); }
