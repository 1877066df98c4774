// What the user layer's tests share: a clean window layer per test, the journal kept in
// memory, a script of lines and checks handed out at the waits, and a program's end
// turned into an exception.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/win/automation/automation.h"
#include "platform/win/automation/step_script.h"
#include "platform/win/user/message_queue.h"
#include "platform/win/user/window.h"

namespace win::testing {

// Thrown where a script would end the process.
struct ProgramEnded {
  int status;
};

class UserLayerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Steps handed out at the waits, in order; when they run out, the script is used up.
  void Script(std::vector<Step> steps);
  // Runs a message loop until WM_QUIT; gives its exit code. A script's end throws
  // ProgramEnded out of it.
  int RunLoop(HWND accelWindow = nullptr, HACCEL accelerators = nullptr);
  // The journal lines that start with `event` (a TAB follows it unless it has no fields).
  std::vector<std::string> Events(const std::string& event) const;

  std::vector<std::string> journal;

 private:
  StepScript script_;
};

// Registers a class whose procedure calls `proc` first (nullptr: DefWindowProc only), and
// posts WM_QUIT when a window of it is destroyed.
using TestProc = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)>;
void RegisterTestClass(const char* name, TestProc proc = nullptr);
HWND CreateTestWindow(const char* className = "TestWindow", HMENU menu = nullptr);

}  // namespace win::testing
