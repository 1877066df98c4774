/*
 * Feeds action lines to the program at its waits and journals how it ends. The lines come from a
 * hook or, without one, from the script read at start, and AtWait hands them to ExecuteScriptLine.
 * All of it shares the one State inside the static Automation, whose first use also installs the
 * driver, so that calling any setter here is enough to install it. A reported exit and EndByScript
 * both pass through ProgramExiting, which journals the end once.
 */
#include "platform/win/automation/automation.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/win/automation/journal.h"
#include "platform/win/automation/script.h"
#include "platform/win/user/controls.h"
#include "platform/win/user/driver.h"

namespace win::automation {
namespace {

struct State {
  WaitHook hook;
  std::vector<std::string> script;
  size_t nextLine = 0;
  bool scripted = false;
  std::string shots;
  HWND logWindow = nullptr;
  // Stays true once a log window was set, so that the exit journals lastLog even after the window
  // is gone.
  bool logRegistered = false;
  std::string lastLog;
  EndHandler end;
  bool exited = false;
};

void ProgramExiting(int status);

// The automation as the window layer's driver. It is installed for the rest of the
// process when first used; it goes with the process's static objects, and the window
// layer falls back to its default driver for what runs after that.
class Automation final : public Driver {
 public:
  Automation() { SetDriver(this); }
  ~Automation() override { SetDriver(nullptr); }
  Automation(const Automation&) = delete;
  Automation& operator=(const Automation&) = delete;

  bool AtWait() override;
  [[noreturn]] void EndAtWaitWithNothingToWaitFor() override { EndByScript({"end-of-script"}); }
  void Event(std::initializer_list<std::string_view> fields) override { Journal(fields); }
  void WindowFirstShown(HWND window) override { JournalWindowShown(window); }
  void WindowDestroying(HWND window) override;
  void CommandReturned() override;
  // The qualified name reaches the free function; unqualified, the call would find this member and
  // recurse.
  void ProgramExiting(int status) override { automation::ProgramExiting(status); }

  State state;
};

Automation& TheAutomation() {
  static Automation automation;
  return automation;
}

State& TheState() { return TheAutomation().state; }

// Whether anything drives the program (a script or a hook).
bool Active() { return TheState().hook || TheState().scripted; }

// A hook takes precedence: while one is set, the script's lines are not used up.
std::optional<std::string> NextLine() {
  State& state = TheState();
  if (state.hook) return state.hook();
  if (state.nextLine < state.script.size()) return state.script[state.nextLine++];
  return std::nullopt;
}

// Also refreshes lastLog while the window lives, so some callers use it only to save the text and
// ignore the result.
std::string CurrentLog() {
  State& state = TheState();
  if (state.logWindow && IsWindow(state.logWindow)) state.lastLog = EditText(state.logWindow);
  return state.lastLog;
}

bool Automation::AtWait() {
  if (!Active()) return false;
  for (;;) {
    const std::optional<std::string> line = NextLine();
    // Does not return, so `line` holds a value below.
    if (!line) EndByScript({"end-of-script"});
    if (line->empty() || (*line)[0] == '#') continue;
    // A line that returns false does not end the wait: the next one is taken at once.
    if (ExecuteScriptLine(*line)) return true;
  }
}

void Automation::CommandReturned() {
  if (state.logWindow && IsWindow(state.logWindow)) Journal({"log", CurrentLog()});
}

void Automation::WindowDestroying(HWND window) {
  // The progress log's last text is kept for the exit.
  if (window == state.logWindow) {
    // Must come before logWindow is cleared, or the text could no longer be read.
    CurrentLog();
    state.logWindow = nullptr;
  }
}

void ProgramExiting(int status) {
  State& state = TheState();
  if (state.exited) return;
  state.exited = true;
  if (state.logRegistered) Journal({"log", CurrentLog()});
  Journal({"exit", std::to_string(status)});
}

}  // namespace

void SetWaitHook(WaitHook hook) { TheState().hook = std::move(hook); }
void SetEndHandler(EndHandler handler) { TheState().end = std::move(handler); }
void SetShotFolder(const std::string& path) { TheState().shots = path; }
const std::string& ShotFolder() { return TheState().shots; }

void StartFromEnvironment() {
  // Lets a further start in the same process journal its own exit.
  TheState().exited = false;
  if (const char* journal = std::getenv("VYR_JOURNAL"); journal && *journal) SetJournalFile(journal);
  if (const char* shots = std::getenv("VYR_SHOTS"); shots && *shots) SetShotFolder(shots);
  const char* script = std::getenv("VYR_SCRIPT");
  if (!script || !*script) return;
  std::ifstream in(script, std::ios::binary);
  if (!in) {
    TheState().scripted = true;
    EndByScript({"script-error", script, "the script cannot be read"});
  }
  State& state = TheState();
  state.scripted = true;
  for (std::string line; std::getline(in, line);) {
    // The file is read as binary, so a line ending in CR LF still carries its CR here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    state.script.push_back(line);
  }
}

void Reset() {
  // Replaces the state only: the driver stays installed, and AtWait returns false until a hook or
  // a script is set again.
  TheState() = State{};
  CloseJournal();
}

void SetProgressLogWindow(HWND edit) {
  State& state = TheState();
  if (state.logWindow && edit != state.logWindow) CurrentLog();
  state.logWindow = edit;
  state.logRegistered = state.logRegistered || edit != nullptr;
}

void EndByScript(std::initializer_list<std::string_view> event) {
  Journal(event);
  ProgramExiting(kScriptExitStatus);
  // A handler may leave by throwing; if it returns, the process exits all the same.
  if (TheState().end) TheState().end(kScriptExitStatus);
  std::fflush(nullptr);
  std::exit(kScriptExitStatus);
}

}  // namespace win::automation
