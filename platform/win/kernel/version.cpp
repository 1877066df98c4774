#include "platform/win/kernel/version.h"

#include <cstdlib>
#include <string_view>

namespace {

constexpr WORD kDefaultWindowsVersion = 0x0A03;  // 3.10
constexpr WORD kDosVersion = 0x0500;             // 5.0

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "MAJOR.MINOR" with one to three digits of major version (at most 255) and one or two of
// minor version, read as the decimal fraction it is written as: "3.1" is 3.10, as Windows
// itself names that version; anything else gives the default.
WORD ParseWindowsVersion(const char* text) {
  if (text == nullptr) return kDefaultWindowsVersion;
  const std::string_view version = text;
  const size_t dot = version.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot > 3) return kDefaultWindowsVersion;
  const std::string_view major = version.substr(0, dot), minor = version.substr(dot + 1);
  if (minor.empty() || minor.size() > 2) return kDefaultWindowsVersion;
  unsigned majorNumber = 0, minorNumber = 0;
  for (const char c : major) {
    if (!IsDigit(c)) return kDefaultWindowsVersion;
    majorNumber = majorNumber * 10 + static_cast<unsigned>(c - '0');
  }
  for (const char c : minor) {
    if (!IsDigit(c)) return kDefaultWindowsVersion;
    minorNumber = minorNumber * 10 + static_cast<unsigned>(c - '0');
  }
  if (minor.size() == 1) minorNumber *= 10;
  if (majorNumber > 255) return kDefaultWindowsVersion;
  return static_cast<WORD>(majorNumber | (minorNumber << 8));
}

}  // namespace

// Stands for GetVersion: keeps the layout of both words; the Windows version comes from
// VYR_WINVER, read at every call, and the DOS version is fixed.
DWORD GetVersion() {
  return static_cast<DWORD>(ParseWindowsVersion(std::getenv("VYR_WINVER"))) | (static_cast<DWORD>(kDosVersion) << 16);
}
