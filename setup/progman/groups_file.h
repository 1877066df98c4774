// The file that keeps the Program Manager stand-in's groups ($VYR_PREFIX/progman-groups.txt),
// shared by every program that runs the stand-in, at the same time or one after another.
#pragma once

#include <functional>
#include <string>

#include "setup/progman/program_groups.h"

namespace progman {

// The file that keeps the groups.
std::string GroupsFilePath();

// Carries out `change` on the groups as the file holds them just now, and writes them
// back, all under a lock that every stand-in takes (on the prefix folder), so that a
// change another program made meanwhile is neither lost nor lost for it. A missing file
// holds no groups. A file that is there but cannot be read as text (unreadable, not a
// regular file, a NUL byte in it), or a lock that cannot be had within a few seconds,
// leaves the file untouched: `change` is carried out on `groups` as they were, and not
// saved. The file is written whole to a new file of its folder, made for it alone (never
// through a link; the owner's alone, or with the mode of the file it replaces, by
// win::ModeMadeFrom), that then takes the old one's place, so that no one ever finds it
// half written; so is what `change` did before it failed. Once the file holds the
// groups, `saved` is called with them, still under the lock, so that what is kept of them
// elsewhere (the desktop's menu) follows the file in the order of the changes. Gives
// whether `change` succeeded and was saved.
bool ChangeGroupsFile(ProgramGroups& groups, const std::function<bool(ProgramGroups&)>& change,
                      const std::function<void(const ProgramGroups&)>& saved = {});

}  // namespace progman
