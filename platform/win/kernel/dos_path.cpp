#include "platform/win/kernel/dos_path.h"

#include <dirent.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "platform/win/kernel/ansi.h"
#include "platform/win/kernel/text_copy.h"

namespace win {
namespace {

constexpr std::string_view kWindowsDirectory = "C:\\WINDOWS";
constexpr std::string_view kSystemDirectory = "C:\\WINDOWS\\SYSTEM";

// An unset and an empty variable mean the same, as the XDG rules have it.
const char* NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char LowerDriveLetter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string CurrentDirectory() {
  char buffer[PATH_MAX];
  return ::getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string();
}

void AppendComponent(std::string& path, std::string_view component) {
  if (path.empty() || path.back() != '/') path += '/';
  path += component;
}

// Splits on the separators, dropping empty components: a DOS name at '\' and '/', a host
// path at '/' only (a host name may hold a '\').
std::vector<std::string_view> Components(std::string_view path, bool dosName) {
  std::vector<std::string_view> components;
  size_t start = 0;
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/' || (dosName && path[i] == '\\')) {
      if (i > start) components.push_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  return components;
}

// The entry of folder that a DOS component names: the component itself when it exists as
// written, else the entry equal to it without regard to case (the lowest in byte order when
// several are, so that the choice does not depend on the order of the folder), else the
// component as written, which is what a new file is created as.
std::string MatchEntry(const std::string& folder, std::string_view component) {
  std::string exact = folder;
  AppendComponent(exact, component);
  struct stat st;
  if (::lstat(exact.c_str(), &st) == 0) return std::string(component);

  std::string best;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), &::closedir);
  if (dir == nullptr) return std::string(component);
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string_view name = entry->d_name;
    if (EqualNoCase(name, component) && (best.empty() || name < best)) best = name;
  }
  return best.empty() ? std::string(component) : best;
}

// A path being walked from a root: "." is skipped and ".." goes back one, never above the
// root; every other component is appended as `entryOf(folder so far, component)` names it.
class Walk {
 public:
  explicit Walk(std::string root) : path_(std::move(root)) {}

  template <typename EntryOf>
  void Append(std::string_view path, bool dosName, EntryOf entryOf) {
    for (const std::string_view component : Components(path, dosName)) {
      if (component == ".") continue;
      if (component == "..") {
        if (!parentLengths_.empty()) {
          path_.resize(parentLengths_.back());
          parentLengths_.pop_back();
        }
        continue;
      }
      parentLengths_.push_back(path_.size());
      AppendComponent(path_, entryOf(path_, component));
    }
  }

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::vector<size_t> parentLengths_;
};

std::string AsWritten(const std::string&, std::string_view component) { return std::string(component); }

// The host path below root that the DOS components of path name.
std::string ResolveBelow(const std::string& root, std::string_view path) {
  Walk walk(root);
  walk.Append(path, true, MatchEntry);
  return walk.path();
}

// An absolute host path with "//", "." and ".." taken out by its text alone.
std::string NormalizedHostPath(std::string_view path) {
  Walk walk("/");
  walk.Append(path, false, AsWritten);
  return walk.path();
}

// A normalized absolute path with its longest existing part resolved by realpath, so that
// two spellings of one place (through a link, say) compare equal.
std::string CanonicalPath(const std::string& normal) {
  std::unique_ptr<char, void (*)(void*)> real(::realpath(normal.c_str(), nullptr), &std::free);
  if (real != nullptr) return real.get();
  const size_t slash = normal.rfind('/');
  if (slash == 0) return normal;
  std::string canonical = CanonicalPath(normal.substr(0, slash));
  AppendComponent(canonical, std::string_view(normal).substr(slash + 1));
  return canonical;
}

std::string AbsoluteHostPath(std::string_view path) {
  if (!path.empty() && path.front() == '/') return NormalizedHostPath(path);
  std::string absolute = CurrentDirectory();
  AppendComponent(absolute, path);
  return NormalizedHostPath(absolute);
}

// The folder of drive X: as mapped through the prefix; empty for a drive that is not there.
std::string DriveFolder(char letter) {
  const std::string prefix = PrefixPath();
  const std::string devices = prefix + "/dosdevices";
  if (IsDirectory(devices)) {
    std::string drive = devices + "/" + LowerDriveLetter(letter) + ":";
    return IsDirectory(drive) ? drive : std::string();
  }
  switch (LowerDriveLetter(letter)) {
    case 'c': return prefix + "/drive_c";
    case 'z': return "/";
    default: return {};
  }
}

struct Drive {
  char letter;         // upper case
  std::string folder;  // canonical
};

std::vector<Drive> Drives() {
  std::vector<Drive> drives;
  const std::string devices = PrefixPath() + "/dosdevices";
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(devices.c_str()), &::closedir);
  if (dir == nullptr) {
    drives.push_back({'C', CanonicalPath(NormalizedHostPath(DriveFolder('c')))});
    drives.push_back({'Z', "/"});
    return drives;
  }
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string_view name = entry->d_name;
    if (name.size() != 2 || name[1] != ':' || name[0] < 'a' || name[0] > 'z') continue;
    const std::string folder = devices + "/" + std::string(name);
    if (IsDirectory(folder))
      drives.push_back({static_cast<char>(name[0] - 32), CanonicalPath(NormalizedHostPath(folder))});
  }
  return drives;
}

bool IsInside(std::string_view path, std::string_view folder) {
  if (folder == "/") return true;
  return path.size() >= folder.size() && path.substr(0, folder.size()) == folder &&
         (path.size() == folder.size() || path[folder.size()] == '/');
}

// The drive whose folder holds a canonical path, the most specific one (the lowest letter
// among drives sharing a folder).
std::optional<Drive> ContainingDrive(std::string_view canonical) {
  std::vector<Drive> drives = Drives();
  std::optional<Drive> best;
  for (Drive& drive : drives) {
    if (!IsInside(canonical, drive.folder)) continue;
    const bool moreSpecific = !best || drive.folder.size() > best->folder.size() ||
                              (drive.folder.size() == best->folder.size() && drive.letter < best->letter);
    if (moreSpecific) best = std::move(drive);
  }
  return best;
}

std::string WithBackslashes(std::string_view path) {
  std::string dos(path);
  for (char& c : dos)
    if (c == '/') c = '\\';
  return dos;
}

UINT CopyDirectoryName(std::string_view name, LPSTR buffer, UINT size) {
  return static_cast<UINT>(CopyToBuffer(name, buffer, size));
}

}  // namespace

std::string PrefixPath() {
  std::string prefix;
  if (const char* vyrPrefix = NonEmptyEnv("VYR_PREFIX")) {
    prefix = vyrPrefix;
  } else if (const char* dataHome = NonEmptyEnv("XDG_DATA_HOME")) {
    prefix = std::string(dataHome) + "/vyr";
  } else {
    const char* home = NonEmptyEnv("HOME");
    prefix = std::string(home != nullptr ? home : "") + "/.local/share/vyr";
  }
  return AbsoluteHostPath(prefix);
}

std::string HostPathFrom(std::string_view folder, std::string_view fileName) {
  // A name with its drive and root needs nothing of the folder (the settings files are
  // looked up so at every use).
  if (fileName.size() > 2 && IsDriveLetter(fileName[0]) && fileName[1] == ':' && IsSeparator(fileName[2])) {
    const std::string root = DriveFolder(fileName[0]);
    return root.empty() ? std::string() : ResolveBelow(root, fileName.substr(2));
  }
  // The folder's drive, and the folder as the host spells it below that drive's root: a
  // name relative to the folder starts there (".." climbing up to the root), so that no
  // name of the folder's own is read as a DOS name again.
  const std::string canonical = CanonicalPath(AbsoluteHostPath(folder));
  const std::optional<Drive> folderDrive = ContainingDrive(canonical);
  char drive = folderDrive ? folderDrive->letter : 'Z';
  std::string_view rest = fileName;
  bool fromFolder = true;
  const bool namesDrive = rest.size() >= 2 && IsDriveLetter(rest[0]) && rest[1] == ':';
  if (namesDrive) {
    // "C:VYR" is relative to the current directory of C:, which is the folder when that
    // lies on C: and the drive's root otherwise; Z: is no drive when the prefix leaves it out.
    if (!folderDrive || LowerDriveLetter(rest[0]) != LowerDriveLetter(drive)) fromFolder = false;
    drive = rest[0];
    rest.remove_prefix(2);
  }
  if (!rest.empty() && IsSeparator(rest.front())) fromFolder = false;
  if (fromFolder) {
    // A folder on no drive counts as on Z:, which a dosdevices folder may leave out: a name
    // without a drive then climbs up to the host's root, as on Z:.
    const std::string root = folderDrive ? folderDrive->folder : "/";
    Walk walk(root);
    walk.Append(std::string_view(canonical).substr(root == "/" ? 0 : root.size()), false, AsWritten);
    walk.Append(rest, true, MatchEntry);
    return walk.path();
  }
  std::string root = DriveFolder(drive);
  if (root.empty()) {
    // A drive that the prefix does not map; the root of a folder on no drive is the host's.
    if (namesDrive) return {};
    root = "/";
  }
  return ResolveBelow(root, rest);
}

std::string HostPath(std::string_view fileName) { return HostPathFrom(CurrentDirectory(), fileName); }

std::string DosPath(std::string_view hostPath) {
  const std::string canonical = CanonicalPath(AbsoluteHostPath(hostPath));
  const std::optional<Drive> drive = ContainingDrive(canonical);
  if (!drive) return "Z:" + WithBackslashes(canonical);
  std::string_view below = std::string_view(canonical).substr(drive->folder == "/" ? 0 : drive->folder.size());
  if (below.empty()) below = "/";
  return std::string(1, drive->letter) + ":" + WithBackslashes(below);
}

std::string WindowsFilePath(std::string_view fileName) {
  if (fileName.find_first_of("\\/:") != std::string_view::npos) return HostPath(fileName);
  std::string dosPath(kWindowsDirectory);
  dosPath += '\\';
  dosPath += fileName;
  return HostPath(dosPath);
}

}  // namespace win

// Stands for GetWindowsDirectory: always C:\WINDOWS. Keeps the copy of at most size - 1
// characters; leaves out returning the needed size when the buffer is too small.
UINT GetWindowsDirectory(LPSTR buffer, UINT size) {
  return win::CopyDirectoryName(win::kWindowsDirectory, buffer, size);
}

// Stands for GetSystemDirectory: always C:\WINDOWS\SYSTEM, copied as GetWindowsDirectory is.
UINT GetSystemDirectory(LPSTR buffer, UINT size) { return win::CopyDirectoryName(win::kSystemDirectory, buffer, size); }
