// How the programs open a file they create: never through a link, locked against other
// runs before anything of it is emptied, and never granting more than it is created with.
#pragma once

#include <sys/types.h>

namespace host {

enum class Creation {
  Emptied,  // a file that is there already is emptied
  Kept,     // a file that is there already keeps its bytes (its writer empties it later)
  New,      // the name must be free: a file or a link of that name is not replaced
};

// Opens `path` for writing (`flags`: O_WRONLY or O_RDWR, with O_CLOEXEC and the like) as
// a file the program creates, with `permissions` (before the umask) when it is new. It is
// never created or written through a link (CreateWithoutLink). It is opened without
// waiting, so that a named pipe that no one reads fails at once (ENXIO) instead of hanging
// the program, and waits in its writes from then on. A directory is refused (EISDIR). A
// regular file is locked for this run (LockForWriting; EBUSY when another run holds it)
// before it is emptied, so that a file another run writes keeps its bytes; a regular file
// that was there already grants no more than a new one would (only its owner can change
// that: another's file, open to this user's writes, stays as it is). -1 with errno set on
// failure. *made, when given, tells whether the file is one this call made.
int OpenCreatedFile(const char* path, int flags, Creation creation, mode_t permissions, bool* made = nullptr);

}  // namespace host
