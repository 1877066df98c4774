#include "platform/win/user/help.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/win/kernel/dos_path.h"
#include "platform/win/user/driver.h"

extern char** environ;

namespace {

std::vector<pid_t>& Helpers() {
  static std::vector<pid_t> helpers;
  return helpers;
}

}  // namespace

BOOL WinHelp(HWND, LPCSTR helpFile, UINT command, DWORD data) {
  const std::string file = helpFile ? helpFile : "";
  win::CurrentDriver().Event({"help", file, std::to_string(command), std::to_string(data)});
  if (command == HELP_QUIT) return TRUE;
  const char* engine = std::getenv("VYR_WINHELP");
  if (!engine || !*engine || file.empty()) return FALSE;
  // The old engine was one window, which every request brought to the front: while the
  // engine started last is running, a request starts no second one.
  win::ReapHelpEngines();
  if (!Helpers().empty()) return TRUE;
  std::vector<std::string> arguments{engine, win::WindowsFilePath(file)};
  if (command == HELP_CONTEXT) arguments.push_back(std::to_string(data));
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, engine, nullptr, nullptr, argv.data(), environ) != 0) return FALSE;
  Helpers().push_back(pid);
  return TRUE;
}

namespace win {

void ReapHelpEngines() {
  auto& helpers = Helpers();
  for (auto it = helpers.begin(); it != helpers.end();) {
    int status = 0;
    it = ::waitpid(*it, &status, WNOHANG) == 0 ? it + 1 : helpers.erase(it);
  }
}

}  // namespace win
