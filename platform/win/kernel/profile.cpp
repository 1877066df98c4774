#include "platform/win/kernel/profile.h"

#include <string>
#include <string_view>

#include "platform/win/kernel/profile_file.h"
#include "platform/win/kernel/text_copy.h"

namespace {

constexpr LPCSTR kSystemProfile = "WIN.INI";

const std::string* ProfileValue(LPCSTR section, LPCSTR key, LPCSTR fileName) {
  if (section == nullptr || key == nullptr || fileName == nullptr) return nullptr;
  return win::ProfileFileText(fileName).Find(section, key);
}

}  // namespace

// Stands for GetPrivateProfileString: keeps the lookup rules, the truncation to size - 1
// characters and the count returned; leaves out listing the sections or keys for a null
// section or key (the default is given), quotes around values, and any writing.
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size, LPCSTR fileName) {
  if (buffer == nullptr || size <= 0) return 0;
  const std::string* value = ProfileValue(section, key, fileName);
  const std::string_view text =
      value != nullptr ? std::string_view(*value) : std::string_view(defaultValue != nullptr ? defaultValue : "");
  return static_cast<int>(win::CopyToBuffer(text, buffer, static_cast<size_t>(size)));
}

// Stands for GetPrivateProfileInt: the value's leading decimal digits in unsigned arithmetic
// (wrapping as the platform's does), 0 without any; leaves out signs and other bases.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName) {
  const std::string* value = ProfileValue(section, key, fileName);
  if (value == nullptr) return static_cast<UINT>(defaultValue);
  UINT number = 0;
  for (const char digit : *value) {
    if (digit < '0' || digit > '9') break;
    number = number * 10u + static_cast<UINT>(digit - '0');
  }
  return number;
}

// Stands for GetProfileString: GetPrivateProfileString on WIN.INI in the Windows directory.
int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size) {
  return GetPrivateProfileString(section, key, defaultValue, buffer, size, kSystemProfile);
}

// Stands for GetProfileInt: GetPrivateProfileInt on WIN.INI in the Windows directory.
UINT GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue) {
  return GetPrivateProfileInt(section, key, defaultValue, kSystemProfile);
}
