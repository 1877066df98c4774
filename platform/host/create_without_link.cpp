#include "platform/host/create_without_link.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace host {
namespace {

// Whether `st` is the file of one of the standard descriptors (what /dev/stdout and its
// kin lead to).
bool IsStandardDescriptorFile(const struct stat& st) {
  for (int fd = 0; fd <= 2; ++fd) {
    struct stat standard {};
    if (::fstat(fd, &standard) == 0 && standard.st_dev == st.st_dev && standard.st_ino == st.st_ino) return true;
  }
  return false;
}

}  // namespace

int CreateWithoutLink(const char* path, int flags, mode_t permissions, bool* made) {
  if (made) *made = false;
  // A new file first, so that what was there before is told from what this call makes;
  // then the file that is there. One removed in between is made after all (a few times
  // over at most, against a name that keeps coming and going).
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 8; ++attempt) {
    fd = ::open(path, flags | O_CREAT | O_EXCL | O_NOFOLLOW, permissions);
    if (fd >= 0) {
      if (made) *made = true;
      return fd;
    }
    if (errno != EEXIST) return -1;
    fd = ::open(path, flags | O_NOFOLLOW);
    if (fd < 0 && errno != ENOENT) break;
  }
  if (fd >= 0 || errno != ELOOP) return fd;
  struct stat link {};
  if (::lstat(path, &link) != 0 || !S_ISLNK(link.st_mode)) {
    errno = ELOOP;
    return -1;
  }
  // Opened without creating or emptying anything, only to see what the link leads to.
  const int target = ::open(path, flags);
  if (target >= 0) {
    struct stat st {};
    if (::fstat(target, &st) == 0 && !S_ISDIR(st.st_mode) && (!S_ISREG(st.st_mode) || IsStandardDescriptorFile(st))) {
      return target;
    }
    ::close(target);
  } else if (errno == ENXIO) {
    // A FIFO that no one reads: the link leads to a pipe all the same.
    return -1;
  }
  if (::unlink(path) != 0) return -1;
  // A link planted again in the meantime makes this fail; nothing is written through it.
  fd = ::open(path, flags | O_CREAT | O_EXCL | O_NOFOLLOW, permissions);
  if (fd >= 0 && made) *made = true;
  return fd;
}

}  // namespace host
