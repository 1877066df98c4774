// The application object of the framework, the part of it that holds no window: its
// names, its profile, the wait cursor and message boxes. The windowing layer adds the
// main window and the message loop.
#pragma once

#include <functional>

#include "platform/afx/cmd_target.h"
#include "platform/afx/cstring.h"

// Framework string ids the programs show.
constexpr UINT AFX_IDS_APP_TITLE = 57344;
constexpr UINT AFX_IDP_FAILED_TO_LAUNCH_HELP = 61703;
constexpr UINT AFX_IDP_COMMAND_FAILURE = 61705;
constexpr UINT AFX_IDP_FAILED_MEMORY_ALLOC = 61706;

class CWnd;

// Stands for CWinApp. Kept: the one current application object, the application title
// taken from AFX_IDS_APP_TITLE when no name is given, the profile name and help file path,
// GetProfileString/GetProfileInt on the profile, the counted wait cursor, the main window,
// the message loop, Exit and help. The members that need windows (Run, OnAppExit,
// WinHelp) are defined by the framework's windowing layer (afx_ui), so that a program
// without windows links none of that.
class CWinApp : public CCmdTarget {
 public:
  explicit CWinApp(LPCSTR appName = nullptr);
  ~CWinApp() override;
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  virtual BOOL InitInstance();
  // The value the program ends with.
  virtual int ExitInstance();

  // Windowing layer: the message loop until WM_QUIT, then ExitInstance.
  int Run();
  // Windowing layer: ID_APP_EXIT closes the main window.
  void OnAppExit();
  // Windowing layer: opens the help file at a topic, under the wait cursor; "Failed to
  // launch help." when the help engine cannot be started.
  void WinHelp(DWORD data, UINT command);

  // Stands for CWinApp::GetProfileString: GetPrivateProfileString on m_pszProfileName,
  // through a 260-byte buffer as the framework reads it.
  CString GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR defaultValue = nullptr);
  UINT GetProfileInt(LPCSTR section, LPCSTR entry, int defaultValue);
  // Stands for CWinApp::DoWaitCursor: 1 begins, -1 ends, 0 restores the wait cursor.
  virtual void DoWaitCursor(int code);
  // How many wait cursors have begun and not ended.
  int WaitCursorCount() const { return m_nWaitCursorCount; }

  LPCSTR m_pszAppName = nullptr;
  LPCSTR m_pszProfileName = nullptr;
  LPCSTR m_pszHelpFilePath = nullptr;
  CWnd* m_pMainWnd = nullptr;
  int m_nCmdShow = 1;  // SW_SHOWNORMAL

 private:
  CString m_strAppName;
  int m_nWaitCursorCount = 0;
};

// Stands for AfxGetApp: the application object, or null while there is none.
CWinApp* AfxGetApp();
// Stands for AfxGetAppName: the application title; without an application object, the
// program's AFX_IDS_APP_TITLE.
LPCSTR AfxGetAppName();

// Stands for AfxMessageBox: the application title as caption; a plain OK or OK/Cancel box
// gets the exclamation icon and a yes/no box the question icon when the style has none.
int AfxMessageBox(LPCSTR text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(UINT idPrompt, UINT type = MB_OK, UINT helpId = static_cast<UINT>(-1));

// The framework's guard around a command: an error that the command does not handle
// ends it with "Command failed." (a file error) or "Insufficient memory to perform
// operation." (memory), shown with the stop icon. Whatever ends the command, the wait
// cursors it began and did not end are ended with it, before that message. Returns TRUE
// when the command ran to its end.
BOOL AfxCallGuarded(const std::function<void()>& command);
