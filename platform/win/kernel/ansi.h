// Character classes of the Windows character set (Windows-1252).
#pragma once

#include <string_view>

#include "platform/win/kernel/win_types.h"

namespace win {

// The lower-case form of a character as AnsiLower gives it: A to Z, and the accented
// capitals 0xC0 to 0xDE except the multiplication sign 0xD7.
constexpr BYTE AnsiLowerChar(BYTE ch) {
  if (ch >= 'A' && ch <= 'Z') return static_cast<BYTE>(ch + 32);
  if (ch >= 0xC0 && ch <= 0xDE && ch != 0xD7) return static_cast<BYTE>(ch + 32);
  return ch;
}

// The upper-case form of a character as the platform's AnsiUpper gives it: the reverse of
// AnsiLowerChar.
constexpr BYTE AnsiUpperChar(BYTE ch) {
  if (ch >= 'a' && ch <= 'z') return static_cast<BYTE>(ch - 32);
  if (ch >= 0xE0 && ch <= 0xFE && ch != 0xF7) return static_cast<BYTE>(ch - 32);
  return ch;
}

// lstrcmpi's equality: the two texts equal without regard to case.
bool EqualNoCase(std::string_view a, std::string_view b);

}  // namespace win

// Stands for AnsiLower on a NUL-terminated text, in place; returns the text.
LPSTR AnsiLower(LPSTR text);
// Stands for lstrcmpi: compares without regard to case; 0 when equal.
int lstrcmpi(LPCSTR a, LPCSTR b);
