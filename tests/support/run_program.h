// Runs a program of ours the way a script would, and keeps what it printed.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

struct ProgramRun {
  int exitStatus = -1;
  std::string out;
  std::string err;
};

// Work done in the child just before it becomes the program, its standard descriptors
// set up: closing one, putting a file of the test's on one, a umask, another user.
using InChild = std::function<void()>;

// Runs `program` with `arguments` in the current directory and environment, standard
// input empty, standard output and error captured (what `inChild` leaves of them).
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const InChild& inChild = {});

#ifdef VYRTOOL_PATH
// vyrtool as the build made it.
inline ProgramRun RunVyrtool(const std::vector<std::string>& arguments, const InChild& inChild = {}) {
  return RunProgram(VYRTOOL_PATH, arguments, inChild);
}
#endif

}  // namespace testing_support

namespace testing_support {

// A program of ours started in the background, its standard output a pipe that nobody
// reads until Finish: a program that writes more than the pipe holds waits there, which
// lets a test act on it in the middle of its run.
class StartedProgram {
 public:
  StartedProgram(const std::string& program, const std::vector<std::string>& arguments);
  ~StartedProgram();
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  void Signal(int signal) const;
  // Drains the output and waits for the end: the exit status, 128 + N for a death by
  // signal N.
  int Finish();

 private:
  int m_pid = -1;
  int m_output = -1;
};

}  // namespace testing_support
