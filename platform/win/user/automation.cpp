/*
 * Feeds scripted actions to a program at its waits and records its progress log and its end. One
 * static Driver holds all the state: at a wait, lines come from the hook or the loaded script and
 * run until one ends the wait. When lines run out, EndByScript journals the reason, then the log
 * and exit status, and leaves the program.
 */
#include "platform/win/user/automation.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/win/user/controls.h"
#include "platform/win/user/script.h"
#include "platform/win/user/window.h"

namespace win::automation {
namespace {

struct Driver {
  WaitHook hook;
  std::vector<std::string> script;
  size_t nextLine = 0;
  bool scripted = false;
  std::string shots;
  HWND logWindow = nullptr;
  // Stays true once a log window has been set, so the exit still journals the log after that
  // window is gone.
  bool logRegistered = false;
  std::string lastLog;
  EndHandler end;
  bool exited = false;
};

Driver& TheDriver() {
  static Driver driver;
  return driver;
}

std::optional<std::string> NextLine() {
  Driver& driver = TheDriver();
  // A hook takes precedence over a loaded script, whose position then stays where it is.
  if (driver.hook) return driver.hook();
  if (driver.nextLine < driver.script.size()) return driver.script[driver.nextLine++];
  return std::nullopt;
}

// Refreshes the saved text while the window exists and otherwise gives the last text saved. Some
// callers ignore the result and want only the refresh.
std::string CurrentLog() {
  Driver& driver = TheDriver();
  if (driver.logWindow && IsWindow(driver.logWindow)) driver.lastLog = EditText(driver.logWindow);
  return driver.lastLog;
}

}  // namespace

void SetWaitHook(WaitHook hook) { TheDriver().hook = std::move(hook); }
void SetEndHandler(EndHandler handler) { TheDriver().end = std::move(handler); }
void SetShotFolder(const std::string& path) { TheDriver().shots = path; }
const std::string& ShotFolder() { return TheDriver().shots; }
bool Active() { return TheDriver().hook || TheDriver().scripted; }

void StartFromEnvironment() {
  TheDriver().exited = false;
  // The journal is opened before the script, so that a script-error event can be written to it.
  if (const char* journal = std::getenv("VYR_JOURNAL"); journal && *journal) SetJournalFile(journal);
  if (const char* shots = std::getenv("VYR_SHOTS"); shots && *shots) SetShotFolder(shots);
  const char* script = std::getenv("VYR_SCRIPT");
  if (!script || !*script) return;
  std::ifstream in(script, std::ios::binary);
  if (!in) {
    TheDriver().scripted = true;
    EndByScript({"script-error", script, "the script cannot be read"});
  }
  Driver& driver = TheDriver();
  driver.scripted = true;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    driver.script.push_back(line);
  }
}

void Reset() {
  Driver& driver = TheDriver();
  driver = Driver{};
  CloseJournal();
}

void SetProgressLogWindow(HWND edit) {
  Driver& driver = TheDriver();
  // Saves the old window's text before the handle is replaced.
  if (driver.logWindow && edit != driver.logWindow) CurrentLog();
  driver.logWindow = edit;
  driver.logRegistered = driver.logRegistered || edit != nullptr;
}

bool AtWait() {
  if (!Active()) return false;
  for (;;) {
    const std::optional<std::string> line = NextLine();
    if (!line) EndByScript({"end-of-script"});
    if (line->empty() || (*line)[0] == '#') continue;
    // A line that gives false does not end the wait, so the next one runs at once.
    if (ExecuteScriptLine(*line)) return true;
  }
}

void EndAtWaitWithNothingToWaitFor() { EndByScript({"end-of-script"}); }

void CommandReturned() {
  Driver& driver = TheDriver();
  if (driver.logWindow && IsWindow(driver.logWindow)) Journal({"log", CurrentLog()});
}

void ProgramExiting(int status) {
  Driver& driver = TheDriver();
  if (driver.exited) return;
  // Set before journalling, so a later call, such as one after EndByScript, writes no second log
  // or exit line.
  driver.exited = true;
  if (driver.logRegistered) Journal({"log", CurrentLog()});
  Journal({"exit", std::to_string(status)});
}

void EndByScript(std::initializer_list<std::string_view> event) {
  Journal(event);
  ProgramExiting(kScriptExitStatus);
  // A handler that throws leaves here; if it returns, the process still exits below.
  if (TheDriver().end) TheDriver().end(kScriptExitStatus);
  std::fflush(nullptr);
  std::exit(kScriptExitStatus);
}

void WindowDestroying(HWND window) {
  Driver& driver = TheDriver();
  if (window == driver.logWindow) {
    // The text must be read before the handle is cleared, as CurrentLog can reach it only through
    // logWindow.
    CurrentLog();
    driver.logWindow = nullptr;
  }
}

}  // namespace win::automation
