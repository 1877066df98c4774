/*
 * Gets a descriptor by one of two routes, an exclusive open for New and CreateWithoutLink
 * otherwise, then checks, locks, empties and narrows the file through that descriptor alone, so
 * that a name changed meanwhile makes no difference. The first step that fails ends the chain and
 * closes the descriptor.
 */
#include "platform/host/created_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/host/create_without_link.h"
#include "platform/host/write_lock.h"

namespace host {

int OpenCreatedFile(const char* path, int flags, Creation creation, mode_t permissions, bool* made) {
  if (made) *made = false;
  flags |= O_NONBLOCK;
  bool madeHere = false;
  int fd = -1;
  if (creation == Creation::New) {
    fd = ::open(path, flags | O_CREAT | O_EXCL | O_NOFOLLOW, permissions);
    madeHere = fd >= 0;
  } else {
    fd = CreateWithoutLink(path, flags, permissions, &madeHere);
  }
  if (fd < 0) return -1;
  struct stat st {};
  const bool known = ::fstat(fd, &st) == 0;
  const bool regular = known && S_ISREG(st.st_mode);
  int error = 0;
  if (!known || S_ISDIR(st.st_mode)) {
    error = known ? EISDIR : errno;
  } else if (regular && !LockForWriting(fd)) {
    error = EBUSY;
  } else if (creation == Creation::Emptied && regular && ::ftruncate(fd, 0) != 0) {
    error = errno;
  } else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    error = errno;
  } else {
    // Group and other keep a read or write bit only where `permissions` has it too, while execute
    // bits stay: 0755 with 0600 gives 0711 for both values.
    const mode_t narrowed = st.st_mode & ~(S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH) & 07777;
    const mode_t kept = st.st_mode & 07777 & (narrowed | permissions);
    if (regular && kept != (st.st_mode & 07777)) ::fchmod(fd, kept);
  }
  if (error != 0) {
    ::close(fd);
    // Set after the close, which may change errno itself.
    errno = error;
    return -1;
  }
  if (made) *made = madeHere;
  return fd;
}

}  // namespace host
