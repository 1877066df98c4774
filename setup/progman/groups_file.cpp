#include "setup/progman/groups_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/win/kernel/dos_path.h"
#include "platform/win/kernel/file_mode.h"

namespace progman {
namespace {

// How long a change waits for another program's change to end.
constexpr int kLockWaitMilliseconds = 5000;

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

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

enum class Contents { kMissing, kText, kUnreadable };

Contents ReadAll(const std::string& path, std::string* text) {
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.get() < 0) return errno == ENOENT ? Contents::kMissing : Contents::kUnreadable;
  struct stat st;
  if (::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) return Contents::kUnreadable;
  char buffer[8192];
  for (;;) {
    const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Contents::kUnreadable;
    if (got == 0) return Contents::kText;
    text->append(buffer, static_cast<size_t>(got));
  }
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<size_t>(written);
  }
  return true;
}

// A new file of the file's folder, made for this text alone (O_EXCL: no link, no file of
// anyone else's), takes the file's place once it is whole on the disk.
bool Save(const std::string& path, const std::string& text) {
  std::string part = path + ".XXXXXX";
  const int fd = ::mkostemp(part.data(), O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool saved = ::stat(path.c_str(), &st) != 0 || ::fchmod(fd, win::ModeMadeFrom(st.st_mode)) == 0;
  saved = saved && WriteAll(fd, text) && ::fsync(fd) == 0;
  saved = ::close(fd) == 0 && saved;
  saved = saved && ::rename(part.c_str(), path.c_str()) == 0;
  if (!saved) ::unlink(part.c_str());
  return saved;
}

}  // namespace

std::string GroupsFilePath() { return win::PrefixPath() + "/progman-groups.txt"; }

bool ChangeGroupsFile(ProgramGroups& groups, const std::function<bool(ProgramGroups&)>& change) {
  const std::string prefix = win::PrefixPath();
  ::mkdir(prefix.c_str(), 0777);
  const Descriptor folder(::open(prefix.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  bool keep = folder.get() >= 0 && Lock(folder.get());
  const std::string path = GroupsFilePath();
  std::string text;
  if (keep) {
    switch (ReadAll(path, &text)) {
      case Contents::kMissing: groups.Forget(); break;
      case Contents::kText: keep = groups.ReadText(text); break;
      case Contents::kUnreadable: keep = false; break;
    }
  }
  // What the commands did up to one that failed is kept as well.
  const bool done = change(groups);
  const bool saved = keep && Save(path, groups.Text());
  // The lock ends with the folder's descriptor, after the new file has taken its place.
  return done && saved;
}

}  // namespace progman
