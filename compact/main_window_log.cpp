/*
 * Writes to the log edit control of the main window, which MainLog looks up afresh for each call;
 * both methods do nothing when it returns null.
 */
#include "compact/main_window_log.h"

#include <string>

#include "compact/main_frame.h"

namespace {

CEdit* MainLog() {
  auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
  return frame && frame->m_wndLog.m_hWnd ? &frame->m_wndLog : nullptr;
}

}  // namespace

void CMainWindowLog::Clear() {
  if (CEdit* log = MainLog()) {
    log->SetWindowText("");
    log->UpdateWindow();
  }
}

void CMainWindowLog::Append(std::string_view text) {
  CEdit* log = MainLog();
  if (!log) return;
  const int length = log->GetWindowTextLength();
  log->SetSel(length, length, FALSE);
  // ReplaceSel takes a terminated string, which a string_view does not promise, hence the copy.
  log->ReplaceSel(std::string(text).c_str());
}
