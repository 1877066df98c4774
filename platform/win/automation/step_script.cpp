/*
 * Hands out queued steps through the wait hook, which refers to this StepScript and so needs it
 * alive.
 */
#include "platform/win/automation/step_script.h"

#include "platform/win/automation/automation.h"

namespace win::testing {

void StepScript::Install(std::vector<Step> steps) {
  steps_.assign(steps.begin(), steps.end());
  automation::SetWaitHook([this]() -> std::optional<std::string> {
    while (!steps_.empty()) {
      Step step = std::move(steps_.front());
      // Removed before it runs, so a check that throws is not repeated.
      steps_.pop_front();
      if (auto* line = std::get_if<std::string>(&step)) return *line;
      std::get<std::function<void()>>(step)();
    }
    return std::nullopt;
  });
}

}  // namespace win::testing
