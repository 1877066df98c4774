#include "setup/progman/desktop_menu.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <set>

#include "platform/win/kernel/dos_path.h"
#include "setup/progman/desktop_entry.h"
#include "setup/progman/item_launch.h"
#include "setup/progman/whole_file.h"

namespace progman {
namespace {

constexpr const char* kMarkerKey = "X-Vyr-Progman-Prefix";
constexpr const char* kStem = "vyr-progman-";

// FNV-1a: the same 16 hex digits for the same bytes, in every run.
std::string Hash(std::string_view bytes) {
  std::uint64_t hash = 0xCBF29CE484222325ull;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001B3ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

// An XDG base folder: the variable when it is an absolute path, else
// `underHome` in $HOME; empty when neither is there.
std::string BaseFolder(const char* variable, const char* underHome) {
  const char* value = std::getenv(variable);
  if (value != nullptr && value[0] == '/') return value;
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + underHome;
  return {};
}

// Makes the folder and those above it that are missing, the new ones the user's alone,
// as the XDG base directory rules ask.
bool MakeFolders(const std::string& folder) {
  for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  struct stat st;
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The files of one folder that the menu needs: name to text.
struct Folder {
  std::string path;
  std::string suffix;
  std::map<std::string, std::string> files;
};

struct Menu {
  Folder entries, directories, menus;
};

std::string MenuText(const std::string& marker, const std::string& id, const std::vector<std::string>& entries) {
  std::string text =
      "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
      " \"http://www.freedesktop.org/standards/menu-spec/menu-1.0.dtd\">\n" +
      marker +
      "\n<Menu>\n"
      "  <Name>Applications</Name>\n"
      "  <Menu>\n"
      "    <Name>" +
      id + "</Name>\n    <Directory>" + id + ".directory</Directory>\n";
  if (!entries.empty()) {
    text += "    <Include>\n";
    for (const std::string& entry : entries) text += "      <Filename>" + entry + "</Filename>\n";
    text += "    </Include>\n";
  }
  return text + "  </Menu>\n</Menu>\n";
}

std::optional<std::string> EntryOf(const ProgramItem& item, const std::string& prefixId) {
  const std::optional<std::string> name = EntryValue(item.name);
  const std::optional<ItemLaunch> launch = LaunchOf(item.command);
  if (!name || !launch) return std::nullopt;
  const std::optional<std::string> exec = ExecValue(launch->command);
  const std::optional<std::string> folder = EntryValue(launch->folder);
  if (!exec || !folder) return std::nullopt;
  std::vector<std::pair<std::string, std::string>> keys = {{"Type", "Application"}, {"Name", *name}};
  if (const std::optional<std::string> comment = EntryValue(item.command)) keys.push_back({"Comment", *comment});
  keys.push_back({"Exec", *exec});
  if (launch->needsProgram) keys.push_back({"TryExec", *ExecValue({launch->command.front()})});
  if (!launch->folder.empty()) keys.push_back({"Path", *folder});
  if (!launch->icon.empty()) keys.push_back({"Icon", launch->icon});
  keys.push_back({"Terminal", "false"});
  keys.push_back({kMarkerKey, prefixId});
  return DesktopEntryText(keys);
}

Menu MenuOf(const ProgramGroups& groups, const std::string& dataHome, const std::string& configHome,
            const std::string& prefixId) {
  Menu menu{{dataHome + "/applications", ".desktop", {}},
            {dataHome + "/desktop-directories", ".directory", {}},
            {configHome + "/menus/applications-merged", ".menu", {}}};
  const std::string marker = std::string(kMarkerKey) + "=" + prefixId;
  for (const ProgramGroup& group : groups.groups()) {
    const std::optional<std::string> name = EntryValue(group.name);
    if (!name) continue;
    const std::string id = kStem + prefixId + "-" + Hash(group.name);
    std::vector<std::string> entries;
    std::map<std::string, int> seen;
    for (const ProgramItem& item : group.items) {
      const std::optional<std::string> entry = EntryOf(item, prefixId);
      if (!entry) continue;
      // An old shell keeps two items of one name side by side: the second is "-2".
      std::string file = id + "-" + Hash(item.name);
      if (const int n = ++seen[file]; n > 1) file += "-" + std::to_string(n);
      file += ".desktop";
      menu.entries.files[file] = *entry;
      entries.push_back(file);
    }
    menu.directories.files[id + ".directory"] =
        DesktopEntryText({{"Type", "Directory"}, {"Name", *name}, {"Icon", "folder"}, {kMarkerKey, prefixId}});
    menu.menus.files[id + ".menu"] = MenuText("<!-- " + marker + " -->", id, entries);
  }
  return menu;
}

// Whether a file's text is one the stand-in wrote for this prefix: the marker on a line of
// its own.
bool IsOurs(const std::string& text, const std::string& markerLine) {
  return text.find("\n" + markerLine + "\n") != std::string::npos;
}

// What is at `path` when it is a regular file, not a link: kMissing, or kRead with its text.
Contents FileAt(const std::string& path, std::string* text) { return ReadWholeFile(path, text, false); }

void Synchronise(const Folder& folder, const std::string& filePrefix, const std::string& markerLine) {
  if (folder.files.empty()) {
    struct stat st;
    if (::stat(folder.path.c_str(), &st) != 0) return;  // nothing there to remove
  } else if (!MakeFolders(folder.path)) {
    return;
  }
  for (const auto& [name, text] : folder.files) {
    const std::string path = folder.path + "/" + name;
    std::string there;
    const Contents contents = FileAt(path, &there);
    if (contents == Contents::kMissing || (contents == Contents::kRead && IsOurs(there, markerLine) && there != text))
      WriteWholeFile(path, text);
  }
  DIR* listing = ::opendir(folder.path.c_str());
  if (listing == nullptr) return;
  std::vector<std::string> unneeded;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string name = entry->d_name;
    if (name.starts_with(filePrefix) && name.ends_with(folder.suffix) && !folder.files.contains(name))
      unneeded.push_back(name);
  }
  ::closedir(listing);
  for (const std::string& name : unneeded) {
    const std::string path = folder.path + "/" + name;
    std::string there;
    if (FileAt(path, &there) == Contents::kRead && IsOurs(there, markerLine)) ::unlink(path.c_str());
  }
}

}  // namespace

void WriteDesktopMenus(const ProgramGroups& groups) {
  const char* setting = std::getenv("VYR_MENUS");
  if (setting != nullptr && std::strcmp(setting, "off") == 0) return;
  const std::string dataHome = BaseFolder("XDG_DATA_HOME", "/.local/share");
  const std::string configHome = BaseFolder("XDG_CONFIG_HOME", "/.config");
  if (dataHome.empty() || configHome.empty()) return;
  const std::string prefixId = Hash(win::PrefixPath());
  const Menu menu = MenuOf(groups, dataHome, configHome, prefixId);
  const std::string filePrefix = kStem + prefixId + "-";
  const std::string entryMarker = std::string(kMarkerKey) + "=" + prefixId;
  // Entries first and menus last, so that a menu never names an entry not yet there.
  Synchronise(menu.entries, filePrefix, entryMarker);
  Synchronise(menu.directories, filePrefix, entryMarker);
  Synchronise(menu.menus, filePrefix, "<!-- " + entryMarker + " -->");
}

}  // namespace progman
