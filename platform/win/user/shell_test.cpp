// Dropped files.
#include <gtest/gtest.h>

#include "platform/win/automation/user_test_support.h"
#include "platform/win/user/shell.h"

namespace win::testing {
namespace {

class ShellTest : public UserLayerTest {};

TEST_F(ShellTest, DroppedFilesReachOnlyAWindowThatAcceptsThem) {
  std::vector<std::string> dropped;
  RegisterTestClass("Target", [&](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT*) {
    if (message == WM_DROPFILES) {
      const auto drop = reinterpret_cast<HDROP>(wParam);
      char name[64];
      // Index 0xFFFFFFFF asks for the count, so the loop runs once for each path in the drop.
      for (UINT i = 0; i < DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0); ++i) {
        DragQueryFile(drop, i, name, sizeof name);
        dropped.push_back(name);
      }
      // The handler has the drop to itself once the message arrives; freeing it must come after
      // the last query.
      DragFinish(drop);
    }
    return false;
  });
  const HWND window = CreateTestWindow("Target");
  // The steps between the drops switch acceptance on and off again, so of the three paths just the
  // middle one is expected.
  Script({"drop /tmp/refused.vyr", [&] { DragAcceptFiles(window, TRUE); }, "drop /tmp/taken.vyr",
          [&] { DragAcceptFiles(window, FALSE); }, "drop /tmp/refused-again.vyr", "close"});
  RunLoop();
  EXPECT_EQ(dropped, (std::vector<std::string>{"/tmp/taken.vyr"}));
}

}  // namespace
}  // namespace win::testing
