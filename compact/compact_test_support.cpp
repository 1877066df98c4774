/*
 * Runs the program inside a test. The constructor resets the automation, captures the journal and
 * saves a sample source before the application object is made; Run then installs the steps and
 * enters the program's main function. The queries read the journal or the application's live
 * windows.
 */
#include "compact/compact_test_support.h"

#include "compact/main_frame.h"
#include "platform/afx/ui/win_main.h"
#include "platform/win/automation/automation.h"
#include "platform/win/qt/qt_host.h"
#include "platform/win/user/icon.h"
#include "platform/win/user/message_queue.h"
#include "platform/win/user/user_host.h"
#include "tests/support/sample_files.h"

namespace compact_testing {

bool ShowsWait() { return GetCursor() == LoadCursor(nullptr, IDC_WAIT) && win::qt::ShowsWaitCursor(); }

bool ShowsArrow() { return GetCursor() == LoadCursor(nullptr, IDC_ARROW) && !win::qt::ShowsWaitCursor(); }

CompactTest::CompactTest() {
  win::automation::Reset();
  win::automation::CaptureJournal(&journal);
  // The exception unwinds out of AfxWinMain to the catch in Run, which returns its status.
  win::automation::SetEndHandler([](int status) { throw ProgramEnded{status}; });
  fixture::CurrentSample().Save(At("current.vyr"));
  app = std::make_unique<CCompactApp>();
}

CompactTest::~CompactTest() {
  // The windows are reset while the application object still exists; app goes last.
  win::ResetWindows();
  win::automation::Reset();
  win::SetUserHost(nullptr);
  app.reset();
}

int CompactTest::Run(std::vector<Step> steps) {
  script_.Install(std::move(steps));
  try {
    // As compact's main starts the program.
    win::automation::StartFromEnvironment();
    return AfxWinMain();
  } catch (const ProgramEnded& end) {
    return end.status;
  }
}

std::vector<std::string> CompactTest::Events(const std::string& event) const {
  std::vector<std::string> found;
  for (const std::string& line : journal) {
    // The tab stops a longer name from matching: "log" finds "log" and "log\t...", but not
    // "logs\t...".
    if (line == event || line.rfind(event + "\t", 0) == 0) found.push_back(line);
  }
  return found;
}

HWND CompactTest::MainWindow() const {
  CWnd* main = app->m_pMainWnd;
  return main ? main->m_hWnd : nullptr;
}

HWND CompactTest::Log() const {
  // A null or different main window makes the cast null, and the handle returned is then null.
  auto* frame = dynamic_cast<CMainFrame*>(app->m_pMainWnd);
  return frame ? frame->m_wndLog.m_hWnd : nullptr;
}

std::string CompactTest::Escaped(const std::string& text) { return win::automation::EscapeField(text); }

}  // namespace compact_testing
