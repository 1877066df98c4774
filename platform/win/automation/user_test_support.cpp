/*
 * Routes every test class through one window procedure, which looks up the test's own TestProc by
 * class name. SetUp empties that table and makes the program's end throw ProgramEnded, which
 * leaves RunLoop as an exception; TearDown empties the table before the remaining windows are
 * destroyed.
 */
#include "platform/win/automation/user_test_support.h"

#include <map>

#include "platform/win/user/accelerator.h"

namespace win::testing {
namespace {

std::map<std::string, TestProc>& Procs() {
  static std::map<std::string, TestProc> procs;
  return procs;
}

LRESULT TestWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  char name[64];
  GetClassName(window, name, sizeof name);
  // A name not in the table gets an empty entry, so the message falls through to DefWindowProc.
  const TestProc& proc = Procs()[name];
  LRESULT result = 0;
  // A TestProc that returns true for WM_DESTROY also prevents the quit message below.
  if (proc && proc(window, message, wParam, lParam, &result)) return result;
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

void UserLayerTest::SetUp() {
  ResetWindows();
  automation::Reset();
  automation::CaptureJournal(&journal);
  automation::SetEndHandler([](int status) { throw ProgramEnded{status}; });
  Procs().clear();
}

void UserLayerTest::TearDown() {
  // The windows left go without the test's procedures, whose captures are gone.
  Procs().clear();
  automation::Reset();
  ResetWindows();
}

void UserLayerTest::Script(std::vector<Step> steps) { script_.Install(std::move(steps)); }

int UserLayerTest::RunLoop(HWND accelWindow, HACCEL accelerators) {
  MSG message;
  while (GetMessage(&message, nullptr, 0, 0)) {
    // A translated accelerator must not be dispatched as a key too.
    if (accelerators && TranslateAccelerator(accelWindow, accelerators, &message)) continue;
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
  return static_cast<int>(message.wParam);
}

std::vector<std::string> UserLayerTest::Events(const std::string& event) const {
  std::vector<std::string> found;
  for (const std::string& line : journal) {
    // The TAB keeps "menu" from matching a longer event name such as "menubar".
    if (line == event || line.rfind(event + "\t", 0) == 0) found.push_back(line);
  }
  return found;
}

void RegisterTestClass(const char* name, TestProc proc) {
  Procs()[name] = std::move(proc);
  WNDCLASS wc{};
  wc.lpfnWndProc = TestWindowProc;
  wc.lpszClassName = name;
  RegisterClass(&wc);
}

HWND CreateTestWindow(const char* className, HMENU menu) {
  // Registering again would replace a TestProc already set with an empty one.
  if (!Procs().count(className)) RegisterTestClass(className);
  return CreateWindow(className, "Test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 400, 300, nullptr, menu, nullptr,
                      nullptr);
}

}  // namespace win::testing
