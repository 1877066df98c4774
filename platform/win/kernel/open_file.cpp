#include "platform/win/kernel/open_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/win/kernel/dos_file.h"
#include "platform/win/kernel/dos_path.h"
#include "platform/win/kernel/module.h"
#include "platform/win/kernel/text_copy.h"

namespace win {
namespace {

// The platform's error codes in OFSTRUCT::nErrCode.
constexpr WORD kFileNotFound = 2;
constexpr WORD kPathNotFound = 3;
constexpr WORD kAccessDenied = 5;
constexpr WORD kGeneralFailure = 31;

WORD ErrorCode(int error) {
  switch (error) {
    case ENOENT: return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG: return kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY: return kAccessDenied;
    default: return kGeneralFailure;
  }
}

bool IsBareName(std::string_view name) { return name.find_first_of(":\\/") == std::string_view::npos; }

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The search order of the platform for a bare name, without the folders of PATH (which
// on the host name the host's programs) and of network drives.
std::string FindBareName(std::string_view name) {
  char windows[160], system[160];
  GetWindowsDirectory(windows, sizeof windows);
  GetSystemDirectory(system, sizeof system);
  // The program's folder is taken as the host names it: its DOS form may not name it
  // again (a '\' in a folder's name, say).
  const std::string module = ModuleFolder();
  const std::string candidates[] = {
      HostPath(name),
      HostPath(std::string(windows) + "\\" + std::string(name)),
      HostPath(std::string(system) + "\\" + std::string(name)),
      module.empty() ? std::string() : HostPathFrom(module, name),
  };
  for (const std::string& candidate : candidates)
    if (!candidate.empty() && IsRegularFile(candidate)) return candidate;
  return {};
}

void Report(OFSTRUCT* of, const std::string& hostPath, WORD error) {
  if (of == nullptr) return;
  of->cBytes = sizeof(OFSTRUCT);
  of->fFixedDisk = 1;
  of->nErrCode = error;
  CopyToBuffer(error == 0 ? DosPath(hostPath) : std::string(), of->szPathName, sizeof of->szPathName);
}

OpenedFile Fail(OFSTRUCT* of, WORD error) {
  Report(of, {}, error);
  return {};
}

}  // namespace

OpenedFile OpenNamedFile(LPCSTR name, OFSTRUCT* of, UINT style, mode_t createMode) {
  if (name == nullptr || *name == '\0') return Fail(of, kFileNotFound);
  const bool create = (style & OF_CREATE) != 0;
  std::string host;
  if (!create && IsBareName(name)) {
    host = FindBareName(name);
    if (host.empty()) return Fail(of, kFileNotFound);
  } else {
    if (create) MakeStandardFoldersFor(name, true);
    host = HostPath(name);
    if (host.empty()) return Fail(of, kPathNotFound);
  }
  struct stat st;
  const bool isLink = ::lstat(host.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
  if (isLink && create && ::unlink(host.c_str()) != 0) return Fail(of, ErrorCode(errno));
  if (isLink && !create && (style & OF_EXIST) != 0) {
    const int fd = ::open(host.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return Fail(of, ErrorCode(errno));
    Report(of, host, 0);
    return {fd, host};
  }
  // Something that is not a regular file could block an open (a pipe without a writer)
  // or take a truncation it should not: it is refused before it is opened.
  if (::stat(host.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return Fail(of, kAccessDenied);
  int flags = O_CLOEXEC | O_NONBLOCK;
  if (create)
    // A link planted again since it was removed makes the open fail, not lead elsewhere.
    flags |= O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW;
  else if ((style & 0x3) == OF_WRITE)
    flags |= O_WRONLY;
  else if ((style & 0x3) == OF_READWRITE)
    flags |= O_RDWR;
  else
    flags |= O_RDONLY;
  const int fd = ::open(host.c_str(), flags, createMode);
  if (fd < 0) return Fail(of, ErrorCode(errno == ELOOP ? EACCES : errno));
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Fail(of, kAccessDenied);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  Report(of, host, 0);
  return {fd, host};
}

}  // namespace win

// Stands for OpenFile: keeps OF_READ, OF_WRITE, OF_READWRITE, OF_CREATE (which truncates an
// existing file, and replaces a link) and OF_EXIST (which closes the file again and
// returns its former handle; a link counts as there), the search order for bare names and
// the OFSTRUCT's path and error code; leaves out the sharing modes, OF_PARSE, OF_DELETE,
// OF_PROMPT and OF_REOPEN.
HFILE OpenFile(LPCSTR name, OFSTRUCT* of, UINT style) {
  const win::OpenedFile file = win::OpenNamedFile(name, of, style);
  if (file.fd < 0) return HFILE_ERROR;
  if ((style & OF_EXIST) != 0) ::close(file.fd);
  return file.fd;
}

// Stands for _lclose: closes the handle.
HFILE _lclose(HFILE file) { return ::close(file) == 0 ? 0 : HFILE_ERROR; }
