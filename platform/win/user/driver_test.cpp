// The driver seam: what the window layer tells whatever drives it, in order, with no
// automation in the way; and the default driver's end of a wait that nothing can end.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/win/user/controls.h"
#include "platform/win/user/driver.h"
#include "platform/win/user/message_box.h"
#include "platform/win/user/message_queue.h"

namespace win {
namespace {

// Thrown by the recording driver because its ending call must not return: the exception leaves
// GetMessage and lets the test go on in the same process.
struct Ended {};

// Keeps a line for every call and acts at the waits with the actions it was given.
class RecordingDriver : public Driver {
 public:
  // With no action left it gives false, which sends the waiting loop on to the ending call. An
  // action is taken off the queue before it runs, so one that itself reaches a wait gets the next
  // action and not itself again.
  bool AtWait() override {
    heard.push_back("wait");
    if (actions.empty()) return false;
    const std::function<void()> action = std::move(actions.front());
    actions.pop_front();
    action();
    return true;
  }
  [[noreturn]] void EndAtWaitWithNothingToWaitFor() override {
    heard.push_back("nothing to wait for");
    throw Ended{};
  }
  void Event(std::initializer_list<std::string_view> fields) override {
    std::string line;
    // The separator depends on the line so far, so the first field gets none: "answer" and "7"
    // become "answer|7".
    for (const std::string_view field : fields) line += (line.empty() ? "" : "|") + std::string(field);
    heard.push_back(line);
  }
  void WindowFirstShown(HWND window) override { heard.push_back("shown " + GetWindowInfo(window)->text); }
  // Every window's destruction is told; the top-level ones are kept.
  void WindowDestroying(HWND window) override {
    if (GetWindowInfo(window)->kind != WindowKind::Child) heard.push_back("destroying " + GetWindowInfo(window)->text);
  }
  void CommandReturned() override { heard.push_back("command returned"); }
  void ProgramExiting(int status) override { heard.push_back("exiting " + std::to_string(status)); }

  std::vector<std::string> heard;
  std::deque<std::function<void()>> actions;
};

// The quit message makes GetMessage give 0, which ends the test's own message loop once the window
// is closed.
LRESULT QuitOnDestroy(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProc(window, message, wParam, lParam);
}

class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWindows();
    previous_ = SetDriver(&driver);
  }
  // The recorder is a member of the fixture and dies with it, so the earlier driver goes back
  // first; whatever the reset may tell a driver then goes to that one.
  void TearDown() override {
    SetDriver(previous_);
    ResetWindows();
  }

  RecordingDriver driver;

 private:
  Driver* previous_ = nullptr;
};

TEST_F(DriverTest, TheMainLoopReportsItsWaitsTheFirstShowACommandsReturnAndTheDestruction) {
  WNDCLASS wc{};
  wc.lpfnWndProc = QuitOnDestroy;
  wc.lpszClassName = "Driven";
  RegisterClass(&wc);
  const HWND window =
      CreateWindow("Driven", "Main", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  // Shown, hidden and shown again: the expected lines hold a single "shown Main", so the second
  // show must not be reported.
  ShowWindow(window, SW_SHOWNORMAL);
  ShowWindow(window, SW_HIDE);
  ShowWindow(window, SW_SHOWNORMAL);
  // One action for each wait. The first posts a menu command, the second closes the window; the
  // quit that follows the destruction leaves no third wait.
  driver.actions = {[&] { PostMessage(window, WM_COMMAND, 7, 0); },
                    [&] { PostMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0); }};
  MSG message;
  while (GetMessage(&message, nullptr, 0, 0)) DispatchMessage(&message);
  EXPECT_EQ(driver.heard,
            (std::vector<std::string>{"shown Main", "wait", "command returned", "wait", "destroying Main"}));
}

TEST_F(DriverTest, AMessageBoxIsAnEventItsWaitAndItsAnswer) {
  // The action runs inside the box's own loop, when the box is the active window, so its No button
  // can be found by id. IDNO is 7, hence "answer|7" below.
  driver.actions = {[] { PostMessage(GetDlgItem(GetActiveWindow(), IDNO), BM_CLICK, 0, 0); }};
  EXPECT_EQ(ShowMessageBox(nullptr, "Sure?", "Caption", MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(driver.heard, (std::vector<std::string>{"box|Caption|Sure?|question|yesno", "shown Caption", "wait",
                                                    "answer|7", "destroying Caption"}));
}

// No actions are queued, so the empty queue leads through one refused wait straight to the ending
// call.
TEST_F(DriverTest, AWaitThatNothingCanEndIsTheDriversToEnd) {
  MSG message;
  EXPECT_THROW(GetMessage(&message, nullptr, 0, 0), Ended);
  EXPECT_EQ(driver.heard, (std::vector<std::string>{"wait", "nothing to wait for"}));
}

TEST_F(DriverTest, TheDefaultDriverEndsAWaitThatNothingCanEndWithStatus3) {
  // The statement runs in a child process, so neither the exit nor the removal of the recorder
  // touches the process that runs the tests.
  EXPECT_EXIT(
      {
        SetDriver(nullptr);
        MSG message;
        GetMessage(&message, nullptr, 0, 0);
      },
      ::testing::ExitedWithCode(3), "");
}

}  // namespace
}  // namespace win
