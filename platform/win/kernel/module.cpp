#include "platform/win/kernel/module.h"

#include <limits.h>
#include <unistd.h>

#include "platform/win/kernel/dos_path.h"
#include "platform/win/kernel/text_copy.h"

namespace win {

std::string ModuleHostPath() {
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
  if (length <= 0 || static_cast<size_t>(length) >= sizeof path) return {};
  return std::string(path, static_cast<size_t>(length));
}

std::string ModuleFolder() {
  const std::string module = ModuleHostPath();
  const size_t slash = module.rfind('/');
  return slash == std::string::npos ? std::string() : module.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace win

// Stands for GetModuleFileName: the DOS path of the executable (the drive that holds it,
// else Z:), cut to size - 1 characters as the platform's is; returns the length copied.
// Every instance handle names the running program, the only module there is.
int GetModuleFileName(HINSTANCE, LPSTR buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  const std::string host = win::ModuleHostPath();
  if (host.empty()) {
    buffer[0] = '\0';
    return 0;
  }
  return static_cast<int>(win::CopyToBuffer(win::DosPath(host), buffer, static_cast<size_t>(size)));
}
