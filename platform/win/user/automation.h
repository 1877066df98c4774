// Driving the programs without a person: the waits at which a script or a test's hook
// acts, the journal of everything shown, and the pictures of windows.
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

// Whether anything drives the program (a script or a hook).
bool Active();

// Writes one journal line of TAB-separated fields, each escaped.
void Journal(std::initializer_list<std::string_view> fields);
// The same for a number of fields known only when the line is written.
void JournalFields(const std::vector<std::string>& fields);
// The escaped form of a field: plain ASCII, byte for byte.
std::string EscapeField(std::string_view field);

// The window whose text is the program's progress log: journalled as `log` when a menu
// command returns to the message loop, and at exit.
void SetProgressLogWindow(HWND edit);

// What the window layer reports.
// The queue is empty and the program waits for a person: carries out script lines up to
// one that ends the wait; false when nothing drives the program.
bool AtWait();
// A wait with nothing to drive the program and no window system to wait for: ends it.
[[noreturn]] void EndAtWaitWithNothingToWaitFor();
// A menu command (or its accelerator) has returned to the message loop.
void CommandReturned();
// The program ends with `status`: journals the log and `exit`. Called once, by the
// program's own way out; a script's end calls it itself.
void ProgramExiting(int status);
// Ends the program because of its script: journals `why`'s event, then as ProgramExiting,
// then the end handler.
[[noreturn]] void EndByScript(std::initializer_list<std::string_view> event);

// A window is being destroyed: the progress log's last text is kept for the exit.
void WindowDestroying(HWND window);
// Reaps help engines started by WinHelp that have ended.
void ReapHelpers();

}  // namespace win::automation

namespace win {
// A top-level window was shown for the first time: journals `window`, or `dialog` with
// its controls.
void WindowFirstShown(HWND window);
}  // namespace win
