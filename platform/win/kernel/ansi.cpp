/*
 * Comparing and lowering text byte by byte through AnsiLowerChar, so that accented capitals fold
 * as A to Z do.
 */
#include "platform/win/kernel/ansi.h"

namespace win {

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AnsiLowerChar(static_cast<BYTE>(a[i])) != AnsiLowerChar(static_cast<BYTE>(b[i]))) return false;
  }
  return true;
}

}  // namespace win

LPSTR AnsiLower(LPSTR text) {
  for (char* p = text; *p; ++p) *p = static_cast<char>(win::AnsiLowerChar(static_cast<BYTE>(*p)));
  return text;
}

int lstrcmpi(LPCSTR a, LPCSTR b) {
  for (;; ++a, ++b) {
    const int ca = win::AnsiLowerChar(static_cast<BYTE>(*a));
    const int cb = win::AnsiLowerChar(static_cast<BYTE>(*b));
    // A shared NUL ends the loop; "ab" against "abc" differs there and gives 0 - 99 = -99.
    if (ca != cb || ca == 0) return ca - cb;
  }
}
