/*
 * Starts programs with fork and execv in two ways. RunProgram sends the output to files in a
 * temporary folder, so the child can write any amount while the parent just waits, and reads them
 * once it has ended. StartedProgram uses one pipe for both output streams and leaves it unread
 * until Finish.
 */
#include "tests/support/run_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/scratch_dir.h"

namespace testing_support {
namespace {

// In a child: becomes the program.
[[noreturn]] void Exec(const std::string& program, const std::vector<std::string>& arguments) {
  // The pointers borrow from the caller's strings, and execv needs the closing null. If it fails,
  // _exit ends the child with 127 without running the parent's exit handlers.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  ::execv(program.c_str(), argv.data());
  ::_exit(127);
}

}  // namespace

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments, const InChild& inChild) {
  std::string pattern = std::filesystem::temp_directory_path() / "vyr-run-XXXXXX";
  const std::string folder = ::mkdtemp(pattern.data());
  const std::string outPath = folder + "/out", errPath = folder + "/err";
  ProgramRun run;
  // Otherwise the child would inherit unwritten stdio output and might print it again.
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    // A descriptor of 2 or less is itself a standard one and must stay open.
    for (const int fd : {in, out, err})
      if (fd > 2) ::close(fd);
    if (inChild) inChild();
    Exec(program, arguments);
  }
  // A failed fork or a death by signal leaves exitStatus at -1.
  int status = 0;
  if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
  run.out = ReadFile(outPath);
  run.err = ReadFile(errPath);
  std::filesystem::remove_all(folder);
  return run;
}

}  // namespace testing_support

namespace testing_support {

StartedProgram::StartedProgram(const std::string& program, const std::vector<std::string>& arguments) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return;
  m_pid = ::fork();
  if (m_pid == 0) {
    const int in = ::open("/dev/null", O_RDONLY);
    ::dup2(in, 0);
    ::dup2(pipeEnds[1], 1);
    ::dup2(pipeEnds[1], 2);
    ::close(pipeEnds[0]);
    Exec(program, arguments);
  }
  ::close(pipeEnds[1]);
  m_output = pipeEnds[0];
}

StartedProgram::~StartedProgram() {
  if (m_pid > 0) {
    ::kill(m_pid, SIGKILL);
    Finish();
  }
  if (m_output >= 0) ::close(m_output);
}

void StartedProgram::Signal(int signal) const {
  // The check matters because kill with -1 would signal every process it may reach.
  if (m_pid > 0) ::kill(m_pid, signal);
}

int StartedProgram::Finish() {
  char buffer[65536];
  // Reading comes before waiting, since a child blocked on a full pipe would never end.
  while (m_output >= 0 && ::read(m_output, buffer, sizeof buffer) > 0) {
  }
  int status = 0;
  if (m_pid <= 0 || ::waitpid(m_pid, &status, 0) != m_pid) return -1;
  // Keeps later calls off a process number that may be reused; a second Finish returns -1. A death
  // by SIGKILL gives 128 + 9 = 137.
  m_pid = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

}  // namespace testing_support
