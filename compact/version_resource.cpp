// The version block of compact.
#include "platform/win/user/version_info.h"

namespace {

// These are name and value pairs, found by name through VersionString; an empty value is present
// and reads as "".
constexpr std::pair<const char*, const char*> kStrings[] = {
    {"CompanyName", ""},
    {"FileDescription", "COMPACT MFC Application"},
    {"FileVersion", "1.1.000"},
    {"InternalName", "COMPACT"},
    {"LegalCopyright", ""},
    {"LegalTrademarks", ""},
    {"OriginalFilename", "COMPACT.EXE"},
    {"ProductName", "COMPACT"},
    {"ProductVersion", "1.1.000"},
};

// The numeric versions are held apart from the texts above: 1, 1, 0, 0 here goes with "1.1.000"
// there, and neither is derived from the other.
constexpr win::VersionResource kVersion{{1, 1, 0, 0}, {1, 1, 0, 0}, VOS__WINDOWS16, VFT_APP, "040904E4", kStrings};

}  // namespace

const win::VersionResource& win::ModuleVersionInfo() { return kVersion; }
