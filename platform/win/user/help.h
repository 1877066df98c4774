// The help engine.
#pragma once

#include "platform/win/user/window.h"

constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_INDEX = 0x0003;
constexpr UINT HELP_HELPONHELP = 0x0004;

// Stands for WinHelp: the help engine is the host program named by VYR_WINHELP, started
// without a shell with the help file's host path (a bare name is looked up in the Windows
// directory) and, for HELP_CONTEXT, the context number as arguments. Without VYR_WINHELP
// there is no help engine and it fails, as the platform does when the engine cannot be
// started. One engine at a time, as the old engine was one window: while the one started
// last runs, a call starts no second one (and succeeds); once it has ended, the next call
// starts one. Left out: handing the running engine the new topic. HELP_QUIT starts
// nothing. Every call is journalled as `help`.
BOOL WinHelp(HWND window, LPCSTR helpFile, UINT command, DWORD data);

namespace win {
// Reaps the help engines that have ended, so that none is left a zombie and the next
// WinHelp starts one again; the message loop calls it as it takes each message.
void ReapHelpEngines();
}  // namespace win
