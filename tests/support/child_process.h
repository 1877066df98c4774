// Runs part of a test in a child process whose files may not grow beyond a limit, so
// that writes fail for lack of room as they do on a full disk.
#pragma once

#include <functional>
#include <string>

namespace testing_support {

// Runs `body` in a child with RLIMIT_FSIZE set to `limitBytes` and SIGXFSZ ignored, and
// gives back the text it returned. A child that crashes or exits otherwise gives
// "child failed: ..." instead.
std::string RunWithFileSizeLimit(unsigned long limitBytes, const std::function<std::string()>& body);

}  // namespace testing_support
