// Runs a program as a script would: its own environment additions, working directory and
// standard output, a time limit, and its exit status.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace testing_support {

struct Command {
  std::vector<std::string> argv;                   // argv[0] is looked for along PATH
  std::map<std::string, std::string> environment;  // set (or, for an empty value, unset) in the child
  std::string directory;                           // empty: the current one
  std::string output;                              // the file for standard output and error; empty: /dev/null
  int timeoutSeconds = 60;
};

// The program's exit status; 128 + the signal for one that was killed (the time limit
// kills with SIGKILL); -1 when it could not be started.
int Run(const Command& command);

}  // namespace testing_support
