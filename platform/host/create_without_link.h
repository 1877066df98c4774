// Creating a file without following a link: the rule for every file the programs make.
#pragma once

#include <sys/types.h>

namespace host {

// Opens `path` with `flags`, creating it when it is missing, never through a link: a link
// where the file is to be made (a dangling one, or one to a regular file, which would be
// written through) is replaced by a new file. A link to a device, a pipe or a terminal, or
// to the file of a standard descriptor (/dev/stdout), names no file to be made, and is
// followed. -1 with errno set on failure. *made, when given, tells whether this call made
// the file (nothing of that name was there, or only a link it replaced).
int CreateWithoutLink(const char* path, int flags, mode_t permissions, bool* made = nullptr);

}  // namespace host
