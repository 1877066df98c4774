#include "platform/win/kernel/file_mode.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

namespace win {

mode_t ProcessUmask() {
  // The kernel reports the mask in the process's status; only a kernel too old for that
  // leaves the set-and-restore, which is brief.
  if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    unsigned mask = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, status) != nullptr)
      found = std::sscanf(line, "Umask: %o", &mask) == 1;
    std::fclose(status);
    if (found) return static_cast<mode_t>(mask & 0777);
  }
  const mode_t mask = ::umask(077);
  ::umask(mask);
  return mask;
}

mode_t PermissionsMadeFrom(mode_t from) { return (from & 0666) | 0600; }

mode_t ModeMadeFrom(mode_t from) { return PermissionsMadeFrom(from) & ~ProcessUmask(); }

}  // namespace win
