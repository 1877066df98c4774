/*
 * Forks a child, sets up its environment, directory and streams there so that the caller's own
 * stay untouched, then execs the program while the parent polls for its end.
 */
#include "tests/setup_support/command.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace testing_support {

int Run(const Command& command) {
  if (command.argv.empty()) return -1;
  std::vector<char*> argv;
  for (const std::string& word : command.argv) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    for (const auto& [name, value] : command.environment) {
      if (value.empty())
        ::unsetenv(name.c_str());
      else
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    // Once the fork has succeeded, a failure reaches the parent only as an exit status: 126 for
    // the directory, 127 when execvp returns.
    if (!command.directory.empty() && ::chdir(command.directory.c_str()) != 0) ::_exit(126);
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = command.output.empty() ? ::open("/dev/null", O_WRONLY)
                                           : ::open(command.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::execvp(argv.front(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  // Five milliseconds a tick makes 200 polls a second, so the default 60 seconds run out at poll
  // 12000; time spent outside the sleep is not counted.
  const timespec tick{0, 5'000'000};
  for (int waited = 0;; ++waited) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0) return -1;
    if (waited == command.timeoutSeconds * 200) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
    ::nanosleep(&tick, nullptr);
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A kill by SIGKILL, signal 9, gives 137.
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

}  // namespace testing_support
