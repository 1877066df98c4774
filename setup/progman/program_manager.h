// The Program Manager stand-in: a hidden top-level window, as the platform's shell is, that
// answers a DDE conversation on application and topic PROGMAN, carries out the execute
// commands on its groups, journals each one (`dde`), acknowledges it (positively when it
// was carried out and kept), and keeps the groups in a readable file of the prefix
// (progman/groups_file.h), which no Windows program reads as its own, and in the
// desktop's menu (progman/desktop_menu.h).
#pragma once

#include <string>

#include "platform/win/kernel/win_types.h"
#include "setup/progman/groups_file.h"

namespace progman {

// Starts the stand-in unless VYR_PROGMAN is "off": its window, with the groups the file
// holds. Gives the window, or null when it does not run.
HWND StartProgramManager();

}  // namespace progman
