// The permissions of the files the programs make from other files: a copy, or a file
// written anew in place of one.
#pragma once

#include <sys/types.h>

namespace win {

// The process's file mode creation mask, read without changing it (so that no other
// thread can create a file under a mask of 0 meanwhile).
mode_t ProcessUmask();

// The mode of a file made from one whose mode is `from`: the group and others get no more
// than `from` grants them, the owner keeps read and write (a copy from a read-only medium
// can be replaced by the next installation), nobody gets execute (the files are the old
// system's, none of them a host program), and the umask still applies.
mode_t ModeMadeFrom(mode_t from);
// The same before the umask: the permissions to create such a file with, which the system
// narrows by the umask itself.
mode_t PermissionsMadeFrom(mode_t from);

}  // namespace win
