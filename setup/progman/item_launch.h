// How the desktop starts a Program Manager item, as the compatibility layer that users run
// old programs in does for its groups: the host command that stands for the item's old
// command line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace progman {

struct ItemLaunch {
  std::vector<std::string> command;  // the host program, then each argument
  std::string folder;                // the folder to start it in; empty: any
  std::string icon;                  // an icon of the desktop's theme; empty: none
  bool needsProgram = false;         // shown only when the program is on the PATH (TryExec)
};

// The launch of an item whose command line is `commandLine` (a DOS command line: a program
// or a document, then its arguments):
// - COMPACT.EXE, in any folder and any case, starts this system's compact;
// - a document (any file that is not a program: .EXE, .COM, .BAT, .PIF) opens with the
//   desktop's opener, xdg-open, given its host path;
// - any other program starts through the command in VYR_WIN16 (split at blanks), given the
//   program's host path and the item's arguments, in the program's folder.
// Nothing when there is no way to start it: another program while VYR_WIN16 is unset or
// empty, or a name that leads to no host path (a drive the prefix does not have). The
// program is the whole command line when that names an existing file (a folder with a
// blank in its name), else its first word.
std::optional<ItemLaunch> LaunchOf(std::string_view commandLine);

}  // namespace progman
