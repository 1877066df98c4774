/*
 * Keeps a read-only log edit control stretched over the frame's client area and routes the help
 * commands to one help topic. OnCreate makes the control once the base frame has been created, and
 * OnSize then gives it every new client size. Commands missing from the table fall through to
 * CFrameWnd.
 */
#include "compact/main_frame.h"

#include "compact/resource_ids.h"
#include "platform/win/automation/automation.h"
#include "platform/win/user/help.h"

namespace {

constexpr DWORD kLogStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY;
static_assert(kLogStyle == 0x50200844);

}  // namespace

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() = default;

BOOL CMainFrame::OnCmdMsg(UINT id, CommandCall call) {
  static constexpr CommandMapEntry<CMainFrame> kCommands[] = {
      {ID_HELP, &CMainFrame::OnHelpInstructions},
      {ID_HELP_INDEX, &CMainFrame::OnHelpInstructions},
      {ID_HELP_INSTRUCTIONS, &CMainFrame::OnHelpInstructions},
  };
  return DispatchCommand(this, kCommands, id, call) || CFrameWnd::OnCmdMsg(id, call);
}

int CMainFrame::OnCreate(LPCREATESTRUCT create) {
  if (CFrameWnd::OnCreate(create) == -1) return -1;
  RECT client;
  GetClientRect(&client);
  if (!m_wndLog.Create(kLogStyle, client, this, IDC_LOG)) return -1;
  // What a script's journal reports as the log.
  win::automation::SetProgressLogWindow(m_wndLog.m_hWnd);
  return 0;
}

void CMainFrame::OnSize(UINT type, int cx, int cy) {
  CFrameWnd::OnSize(type, cx, cy);
  // The log starts at 0, 0 of the client area, so cx and cy serve directly as its width and
  // height.
  m_wndLog.MoveWindow(0, 0, cx, cy, TRUE);
}

void CMainFrame::OnHelpInstructions() { WinHelp(kHelpContextInstructions, HELP_CONTEXT); }
