// Runs a program of ours the way a script would, and keeps what it printed.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct ProgramRun {
  int exitStatus = -1;
  std::string out;
  std::string err;
};

// Runs `program` with `arguments` in the current directory and environment, standard
// input empty, standard output and error captured.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments);

#ifdef VYRTOOL_PATH
// vyrtool as the build made it.
inline ProgramRun RunVyrtool(const std::vector<std::string>& arguments) { return RunProgram(VYRTOOL_PATH, arguments); }
#endif

}  // namespace testing_support
