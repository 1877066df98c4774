// The lock of a file that a run writes, so that two runs never write one file at once.
#pragma once

namespace host {

// Locks the open file `fd` for this run's writing (an exclusive flock, not waiting), for
// as long as the file stays open: false when another run holds it. A file system without
// locks leaves the file unlocked, and that is no failure.
bool LockForWriting(int fd);

}  // namespace host
