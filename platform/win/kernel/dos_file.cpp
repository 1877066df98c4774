#include "platform/win/kernel/dos_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/win/kernel/ansi.h"
#include "platform/win/kernel/dos_path.h"
#include "platform/win/kernel/text_copy.h"

namespace win {
namespace {

bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void MakeFolder(const std::string& path) {
  if (!path.empty()) ::mkdir(path.c_str(), 0777);
}

// The folder that holds the file a DOS path names, as a DOS path: "C:\WINDOWS" for
// "C:\WINDOWS\X.INI", "C:" for "C:X.INI".
std::string_view DosFolder(std::string_view fileName) {
  const size_t separator = fileName.find_last_of("\\/");
  if (separator == std::string_view::npos) return fileName.substr(0, 2);
  std::string_view folder = fileName.substr(0, separator);
  while (folder.size() > 2 && (folder.back() == '\\' || folder.back() == '/')) folder.remove_suffix(1);
  return folder;
}

}  // namespace

void MakeStandardFoldersFor(std::string_view fileName, bool forFile) {
  if (fileName.size() < 2 || fileName[1] != ':' || (fileName[0] != 'C' && fileName[0] != 'c')) return;
  const std::string prefix = PrefixPath();
  if (IsDirectory(prefix + "/dosdevices")) return;
  if (!IsDirectory(prefix + "/drive_c")) {
    // The prefix's parent folders are the user's: only the prefix itself is made.
    MakeFolder(prefix);
    MakeFolder(prefix + "/drive_c");
  }
  if (!forFile) return;
  const std::string_view folder = DosFolder(fileName);
  char windows[160], system[160];
  GetWindowsDirectory(windows, sizeof windows);
  GetSystemDirectory(system, sizeof system);
  const bool inSystem = EqualNoCase(folder, system);
  if (inSystem || EqualNoCase(folder, windows)) MakeFolder(HostPath(windows));
  if (inSystem) MakeFolder(HostPath(system));
}

bool CanBeDosName(std::string_view name) {
  for (const char c : name)
    if (c == '"' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  return true;
}

std::FILE* OpenStream(const std::string& hostPath, const char* mode) {
  if (hostPath.empty() || mode == nullptr) return nullptr;
  struct stat st;
  if (::stat(hostPath.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return nullptr;
  return std::fopen(hostPath.c_str(), mode);
}

SavedDirectory::SavedDirectory() : fd_(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC)) {}

bool SavedDirectory::Restore() {
  if (fd_ < 0) return false;
  const bool back = ::fchdir(fd_) == 0;
  ::close(fd_);
  fd_ = -1;
  return back;
}

}  // namespace win

namespace dos {

// Stands for getcwd: keeps the failure when the buffer is too small (ERANGE); the
// directory is given in its DOS form (the drive whose folder holds it, else Z:).
char* getcwd(char* buffer, int size) {
  char host[PATH_MAX];
  if (buffer == nullptr || size <= 0 || ::getcwd(host, sizeof host) == nullptr) return nullptr;
  const std::string dosPath = win::DosPath(host);
  if (dosPath.size() >= static_cast<size_t>(size)) {
    errno = ERANGE;
    return nullptr;
  }
  win::CopyToBuffer(dosPath, buffer, static_cast<size_t>(size));
  return buffer;
}

// Stands for chdir: keeps the result; a path on a drive that does not exist fails, and so
// does a name no DOS name can be.
int chdir(const char* path) {
  if (path == nullptr || !win::CanBeDosName(path)) return -1;
  const std::string host = win::HostPath(path);
  return !host.empty() && ::chdir(host.c_str()) == 0 ? 0 : -1;
}

// Stands for mkdir: keeps creating one level only (a missing parent fails, as does an
// existing name, a link included, and a name no DOS name can be); the folder gets the
// host's usual permissions.
int mkdir(const char* path) {
  if (path == nullptr || !win::CanBeDosName(path)) return -1;
  win::MakeStandardFoldersFor(path, false);
  const std::string host = win::HostPath(path);
  return !host.empty() && ::mkdir(host.c_str(), 0777) == 0 ? 0 : -1;
}

// Stands for _fullpath: keeps the drive and root put in front of a relative name and the
// "." and ".." taken out; each existing component is spelt as the drive holds it, and a
// place whose DOS form would name another (a host name holding a '\') has none.
char* _fullpath(char* buffer, const char* name, int size) {
  if (buffer == nullptr || name == nullptr || size <= 0) return nullptr;
  const std::string host = win::HostPath(name);
  if (host.empty()) return nullptr;
  const std::string full = win::DosPath(host);
  const std::string again = win::HostPath(full);
  // The same place when both name one file, or, for a name not there yet, the same path.
  struct stat named, found;
  const bool same =
      ::stat(host.c_str(), &named) != 0
          ? again == host
          : ::stat(again.c_str(), &found) == 0 && named.st_dev == found.st_dev && named.st_ino == found.st_ino;
  if (!same || full.size() >= static_cast<size_t>(size)) return nullptr;
  win::CopyToBuffer(full, buffer, static_cast<size_t>(size));
  return buffer;
}

// Stands for fopen: keeps the C library's modes; text and binary mode are the same here.
// Only a regular file opens (win::OpenStream).
std::FILE* fopen(const char* name, const char* mode) {
  if (name == nullptr) return nullptr;
  return win::OpenStream(win::HostPath(name), mode);
}

}  // namespace dos
