// The members of the application object that need windows.
#include <cstdio>

#include "platform/afx/ui/frame_wnd.h"
#include "platform/afx/ui/win_main.h"
#include "platform/afx/winapp.h"
#include "platform/win/user/driver.h"
#include "platform/win/user/help.h"
#include "platform/win/user/message_box.h"

namespace {

// The top-level window that holds a window.
HWND TopLevelWindow(HWND window) {
  while (window && (GetWindowLong(window, GWL_STYLE) & static_cast<LONG>(WS_CHILD))) window = GetParent(window);
  return window;
}

}  // namespace

// Stands for CWinApp::Run: kept: the message loop with the main window's
// PreTranslateMessage (its accelerators) for the messages of its windows; ExitInstance at
// WM_QUIT. Left out: idle processing.
int CWinApp::Run() {
  MSG message;
  while (GetMessage(&message, nullptr, 0, 0)) {
    CWnd* main = m_pMainWnd;
    if (main && main->m_hWnd && TopLevelWindow(message.hwnd) == main->m_hWnd && main->PreTranslateMessage(&message))
      continue;
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
  const int status = ExitInstance();
  return status != 0 ? status : static_cast<int>(message.wParam);
}

void CWinApp::OnAppExit() {
  if (m_pMainWnd) m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::WinHelp(DWORD data, UINT command) {
  DoWaitCursor(1);
  const HWND owner = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
  const BOOL started = ::WinHelp(owner, m_pszHelpFilePath, command, data);
  DoWaitCursor(-1);
  if (!started) AfxMessageBox(AFX_IDP_FAILED_TO_LAUNCH_HELP);
}

int AfxWinMain() {
  win::UserHost* previousHost = win::SetUserHost(&win::WindowUserHost());
  CWinApp* app = AfxGetApp();
  int status = 1;
  if (!app) {
    std::fprintf(stderr, "no application object\n");
  } else if (!app->InitInstance()) {
    status = app->ExitInstance();
  } else if (!app->m_pMainWnd || !IsWindow(app->m_pMainWnd->m_hWnd)) {
    std::fprintf(stderr, "%s: the main window could not be created\n", app->m_pszAppName ? app->m_pszAppName : "");
    delete app->m_pMainWnd;
    app->m_pMainWnd = nullptr;
  } else {
    status = app->Run();
  }
  win::CurrentDriver().ProgramExiting(status);
  win::SetUserHost(previousHost);
  return status;
}
