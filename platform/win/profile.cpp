// Placeholder: replaced by the full profile reader.
#include "platform/win/profile.h"

#include <cstring>

// Stores the default cut to size - 1 characters: "abcdef" with size 4 leaves "abc" and returns 3.
// A null default counts as empty.
int GetPrivateProfileString(LPCSTR, LPCSTR, LPCSTR def, LPSTR buffer, int size, LPCSTR) {
  // With size 0 the NUL would land before the buffer.
  if (size <= 0) return 0;
  std::strncpy(buffer, def ? def : "", static_cast<size_t>(size - 1));
  buffer[size - 1] = 0;
  return static_cast<int>(std::strlen(buffer));
}
UINT GetPrivateProfileInt(LPCSTR, LPCSTR, int def, LPCSTR) { return static_cast<UINT>(def); }
int GetProfileString(LPCSTR s, LPCSTR k, LPCSTR d, LPSTR b, int n) {
  return GetPrivateProfileString(s, k, d, b, n, "WIN.INI");
}
UINT GetProfileInt(LPCSTR s, LPCSTR k, int d) { return GetPrivateProfileInt(s, k, d, "WIN.INI"); }
