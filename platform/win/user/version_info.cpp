/*
 * Looks up version strings by exact, case-sensitive name; a null name finds nothing.
 */
#include "platform/win/user/version_info.h"

#include <cstring>

namespace win {

LPCSTR VersionString(LPCSTR name) {
  for (const auto& [key, value] : ModuleVersionInfo().strings) {
    if (name && std::strcmp(key, name) == 0) return value;
  }
  return nullptr;
}

}  // namespace win
