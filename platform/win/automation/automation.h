// Driving the programs without a person: the waits at which a script or a test's hook
// acts, the journal of everything shown, and the pictures of windows. The automation is
// the window layer's driver (platform/win/user/driver.h): it installs itself there at its
// first use, and hears the waits and the events from there.
//
// The programs honour three environment variables (read by StartFromEnvironment):
//   VYR_SCRIPT   a file of action lines, one carried out at each wait;
//   VYR_JOURNAL  a file that receives a line for every event, flushed as it happens;
//   VYR_SHOTS    the folder that `shot NAME` writes NAME.png into.
// A test installs a hook instead, which gives the next line at each wait.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/kernel/win_types.h"

namespace win::automation {

// The exit status of a program that a script ended: a line that did not fit, or the
// script used up.
constexpr int kScriptExitStatus = 3;

// Called at every wait: the next action line, or nothing when the script is used up. It
// may look at the windows first, as a person looks before acting.
using WaitHook = std::function<std::optional<std::string>()>;
void SetWaitHook(WaitHook hook);

// How the program ends when a script ends it: by default the process exits with the
// status; a test installs a handler that throws, so that the test goes on.
using EndHandler = std::function<void(int status)>;
void SetEndHandler(EndHandler handler);

// Reads VYR_SCRIPT, VYR_JOURNAL and VYR_SHOTS. A script that cannot be read ends the
// program at once, as a line that does not fit would.
void StartFromEnvironment();
// The journal's file (empty: none) and the pictures' folder, for tests.
void SetJournalFile(const std::string& path);
void SetShotFolder(const std::string& path);
// Keeps a copy of every journal line (without its line end) in `lines`; null stops it.
void CaptureJournal(std::vector<std::string>* lines);
// Forgets the hook, the script, the journal and the progress log window: between tests.
void Reset();

// Writes one journal line of TAB-separated fields, each escaped.
void Journal(std::initializer_list<std::string_view> fields);
// The escaped form of a field: plain ASCII, byte for byte.
std::string EscapeField(std::string_view field);

// The window whose text is the program's progress log: journalled as `log` when a menu
// command returns to the message loop, and at exit.
void SetProgressLogWindow(HWND edit);

// Ends the program because of its script: journals `event`, then the program's end with
// kScriptExitStatus, then the end handler.
[[noreturn]] void EndByScript(std::initializer_list<std::string_view> event);

}  // namespace win::automation
