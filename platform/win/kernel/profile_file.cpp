#include "platform/win/kernel/profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/win/kernel/dos_path.h"

namespace win {
namespace {

// The old platform read at most 64 KiB of a profile file. Keeping that limit means a
// settings name that leads to a device, a pipe or a huge file cannot hang the program or
// exhaust its memory: only a regular file is read, and only its first 64 KiB.
constexpr size_t kMaxProfileBytes = 64 * 1024;
constexpr std::int64_t kCheckInterval = 1'000'000;  // nanoseconds
// A file changed within this long of being read may change again without its stamp
// changing (timestamps advance in ticks): its next check reads it again.
constexpr std::int64_t kStampResolution = 20'000'000;

std::int64_t Nanoseconds(clockid_t clock) {
  timespec now{};
  ::clock_gettime(clock, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

std::int64_t Nanoseconds(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// What tells one state of a file from another, short of reading it.
struct FileStamp {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  std::int64_t modified = 0;
  std::int64_t changed = 0;

  bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const struct stat& st) {
  return {true, st.st_dev, st.st_ino, st.st_size, Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
}

// Reads a regular file's first kMaxProfileBytes; anything else reads as no file.
bool ReadProfileBytes(const std::string& path, FileStamp& stamp, std::string& bytes) {
  stamp = FileStamp{};
  bytes.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  stamp = StampOf(st);
  bytes.resize(kMaxProfileBytes);
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);
  ::close(fd);
  return true;
}

FileStamp StampOf(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  return StampOf(st);
}

}  // namespace

struct ProfileCopy {
  std::string fileName;
  std::string hostPath;
  FileStamp stamp;
  std::string bytes;
  ProfileText text;
  std::int64_t checkedAt = 0;
  bool readRecently = false;  // read within kStampResolution of its last change
  bool forgotten = false;     // to be read afresh at its next use
  unsigned generation = 0;
};

namespace {

class ProfileCopies {
 public:
  // The copy of fileName, made on first use; copies live as long as the thread.
  ProfileCopy& Find(const char* fileName) {
    for (const auto& copy : copies_) {
      if (std::strcmp(copy->fileName.c_str(), fileName) == 0) return *copy;
    }
    copies_.push_back(std::make_unique<ProfileCopy>());
    ProfileCopy& copy = *copies_.back();
    copy.fileName = fileName;
    copy.generation = ++generations_;
    Check(copy, Nanoseconds(CLOCK_MONOTONIC), true);
    return copy;
  }

  // The copy as the file is now, give or take a millisecond.
  ProfileCopy& Fresh(ProfileCopy& copy) {
    const std::int64_t now = Nanoseconds(CLOCK_MONOTONIC);
    if (copy.forgotten || now - copy.checkedAt >= kCheckInterval) Check(copy, now, copy.forgotten);
    return copy;
  }

  void Forget() {
    for (const auto& copy : copies_) copy->forgotten = true;
  }

 private:
  void Check(ProfileCopy& copy, std::int64_t now, bool first) {
    copy.checkedAt = now;
    copy.forgotten = false;
    std::string hostPath = WindowsFilePath(copy.fileName);
    if (!first && hostPath == copy.hostPath && !copy.readRecently && StampOf(hostPath) == copy.stamp) return;
    FileStamp stamp;
    std::string bytes;
    ReadProfileBytes(hostPath, stamp, bytes);
    copy.hostPath = std::move(hostPath);
    copy.stamp = stamp;
    copy.readRecently = stamp.exists && Nanoseconds(CLOCK_REALTIME) - stamp.modified < kStampResolution;
    if (first || bytes != copy.bytes) {
      copy.bytes = std::move(bytes);
      copy.text = ProfileText::Parse(copy.bytes);
      copy.generation = ++generations_;
    }
  }

  // Programs read two or three profile files.
  std::vector<std::unique_ptr<ProfileCopy>> copies_;
  unsigned generations_ = 0;
};

// Each thread keeps its own copies, so that they need no lock.
ProfileCopies& Copies() {
  thread_local ProfileCopies copies;
  return copies;
}

}  // namespace

const ProfileText& ProfileFileText(const char* fileName) {
  ProfileCopies& copies = Copies();
  return copies.Fresh(copies.Find(fileName)).text;
}

ProfileFileWatch::ProfileFileWatch(const char* fileName) : m_copy(&Copies().Find(fileName)) {}

unsigned ProfileFileWatch::Generation() const { return Copies().Fresh(*m_copy).generation; }

void ForgetProfileFiles() { Copies().Forget(); }

}  // namespace win
