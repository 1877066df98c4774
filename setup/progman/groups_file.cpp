#include "setup/progman/groups_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "platform/win/kernel/dos_path.h"
#include "setup/progman/whole_file.h"

namespace progman {
namespace {

// How long a change waits for another program's change to end.
constexpr int kLockWaitMilliseconds = 5000;

// The lock every stand-in takes for a change: on the prefix folder, which is there for as
// long as the file is, whatever file takes the file's place meanwhile.
bool Lock(int folder) {
  const timespec pause{0, 10'000'000};
  for (int waited = 0; waited < kLockWaitMilliseconds; waited += 10) {
    if (::flock(folder, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    ::nanosleep(&pause, nullptr);
  }
  return false;
}

}  // namespace

std::string GroupsFilePath() { return win::PrefixPath() + "/progman-groups.txt"; }

bool ChangeGroupsFile(ProgramGroups& groups, const std::function<bool(ProgramGroups&)>& change,
                      const std::function<void(const ProgramGroups&)>& saved) {
  const std::string prefix = win::PrefixPath();
  ::mkdir(prefix.c_str(), 0777);
  const Descriptor folder(::open(prefix.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  bool keep = folder.get() >= 0 && Lock(folder.get());
  const std::string path = GroupsFilePath();
  std::string text;
  if (keep) {
    switch (ReadWholeFile(path, &text, true)) {
      case Contents::kMissing: groups.Forget(); break;
      case Contents::kRead: keep = groups.ReadText(text); break;
      case Contents::kUnreadable: keep = false; break;
    }
  }
  // What the commands did up to one that failed is kept as well.
  const bool done = change(groups);
  const bool written = keep && WriteWholeFile(path, groups.Text());
  if (written && saved) saved(groups);
  // The lock ends with the folder's descriptor, after the new file has taken its place.
  return done && written;
}

}  // namespace progman
