/*
 * Registers the application's progress log for its own lifetime, builds the main window and routes
 * menu commands to their handlers.
 */
#include "compact/compact_app.h"

#include "compact/about_dlg.h"
#include "compact/main_frame.h"
#include "compact/resource_ids.h"

// m_log is declared before m_previousLog, so it is already constructed when its address is
// registered here.
CCompactApp::CCompactApp() : m_previousLog(SetProgressLog(&m_log)) {}

CCompactApp::~CCompactApp() { SetProgressLog(m_previousLog); }

BOOL CCompactApp::InitInstance() {
  auto* frame = new CMainFrame;
  frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, nullptr);
  frame->ShowWindow(m_nCmdShow);
  frame->UpdateWindow();
  frame->DragAcceptFiles(FALSE);
  m_pMainWnd = frame;
  return TRUE;
}

BOOL CCompactApp::OnCmdMsg(UINT id, CommandCall call) {
  static constexpr CommandMapEntry<CCompactApp> kCommands[] = {
      {ID_APP_ABOUT, &CCompactApp::OnAppAbout},
      {ID_FILE_COMPACT, &CCompactApp::OnFileCompact},
      {ID_FILE_DUMP, &CCompactApp::OnFileDump},
  };
  // The base class is asked only when DispatchCommand returns false.
  return DispatchCommand(this, kCommands, id, call) || CVyrApp::OnCmdMsg(id, call);
}

void CCompactApp::OnAppAbout() {
  CAboutDlg about;
  about.DoModal();
}
