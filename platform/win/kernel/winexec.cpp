#include "platform/win/kernel/winexec.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "platform/win/kernel/ansi.h"
#include "platform/win/kernel/dos_path.h"

extern char** environ;

namespace win {
namespace {

// The platform's results: above 31 a started program's instance, below it the reason.
constexpr UINT kStarted = 33;
constexpr UINT kFileNotFound = 2;
constexpr UINT kOutOfMemory = 0;

ProgramStartObserver& Observer() {
  static ProgramStartObserver observer;
  return observer;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool NamesNotepad(std::string_view program) {
  const size_t separator = program.find_last_of(":\\/");
  const std::string_view name = separator == std::string_view::npos ? program : program.substr(separator + 1);
  return EqualNoCase(name, "NOTEPAD.EXE") || EqualNoCase(name, "NOTEPAD");
}

// Started programs are never waited for; those that have ended by the next start are
// reaped then, so that they do not linger as zombies.
std::vector<pid_t>& StartedPrograms() {
  static std::vector<pid_t> started;
  return started;
}

void ReapEndedPrograms() {
  std::vector<pid_t>& started = StartedPrograms();
  std::erase_if(started, [](pid_t child) { return ::waitpid(child, nullptr, WNOHANG) != 0; });
}

}  // namespace

std::vector<std::string> SplitAtBlanks(std::string_view text) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    const size_t start = at;
    while (at < text.size() && !IsBlank(text[at])) ++at;
    if (at > start) words.emplace_back(text.substr(start, at - start));
  }
  return words;
}

ProgramStartObserver SetProgramStartObserver(ProgramStartObserver observer) {
  ProgramStartObserver previous = std::move(Observer());
  Observer() = std::move(observer);
  return previous;
}

std::vector<std::string> HostCommand(const char* commandLine) {
  if (commandLine == nullptr) return {};
  std::string_view line = commandLine;
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  size_t end = 0;
  while (end < line.size() && !IsBlank(line[end])) ++end;
  if (end == 0 || !NamesNotepad(line.substr(0, end))) return {};
  std::string_view tail = line.substr(end);
  while (!tail.empty() && IsBlank(tail.front())) tail.remove_prefix(1);
  const char* notepad = std::getenv("VYR_NOTEPAD");
  std::vector<std::string> command = SplitAtBlanks(notepad != nullptr ? notepad : "");
  if (command.empty()) command = {"xdg-open"};
  if (!tail.empty()) {
    const std::string host = HostPath(tail);
    command.push_back(host.empty() ? std::string(tail) : host);
  }
  return command;
}

}  // namespace win

// Stands for WinExec: keeps the command line's program and its tail, handed over as the
// old system did and never given to a shell, and the results above 31 and 2; the
// started program is not waited for, and the show state is the host's business. Programs
// other than Notepad have no stand-in and are not found.
UINT WinExec(LPCSTR commandLine, UINT) {
  const std::vector<std::string> command = win::HostCommand(commandLine);
  if (command.empty()) return win::kFileNotFound;
  if (win::Observer()) win::Observer()(command);
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  win::ReapEndedPrograms();
  pid_t child = 0;
  const int error = ::posix_spawnp(&child, argv.front(), nullptr, nullptr, argv.data(), environ);
  if (error == 0) {
    win::StartedPrograms().push_back(child);
    return win::kStarted;
  }
  return error == ENOENT || error == EACCES || error == ENOEXEC ? win::kFileNotFound : win::kOutOfMemory;
}
