// Tests' scripts: lines and checks handed out at the waits, in order.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace win::testing {

// A script line, or a check run at a wait (after which the next step is taken at the
// same wait).
using Step = std::variant<std::string, std::function<void()>>;

// Installs the steps as the automation's wait hook; when they run out, the script is
// used up.
class StepScript {
 public:
  void Install(std::vector<Step> steps);

 private:
  std::deque<Step> steps_;
};

}  // namespace win::testing
