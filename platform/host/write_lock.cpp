/*
 * Takes a non-blocking exclusive flock; only EWOULDBLOCK counts as refusal.
 */
#include "platform/host/write_lock.h"

#include <sys/file.h>

#include <cerrno>

namespace host {

bool LockForWriting(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK; }

}  // namespace host
