/*
 * Keeps the one current application object and offers the services that need no window of their
 * own: title, profile values, wait cursor, message boxes and the command guard. The constructor
 * registers the object, and the free functions reach it through AfxGetApp. The guard uses the
 * object's wait cursor count to undo what a failed command left behind, then reports the failure
 * through AfxMessageBox.
 */
#include "platform/afx/winapp.h"

#include <new>

#include "platform/afx/failure_reason.h"
#include "platform/afx/file.h"
#include "platform/win/kernel/profile.h"
#include "platform/win/user/resource.h"
#include "platform/win/user/user_host.h"

namespace {

CWinApp* currentApp = nullptr;
CString appTitle;

}  // namespace

CWinApp::CWinApp(LPCSTR appName) {
  if (appName) {
    m_strAppName = appName;
  } else if (const std::string_view* title = win::FindString(AFX_IDS_APP_TITLE)) {
    m_strAppName = CString(*title);
  }
  // Points into m_strAppName, so it holds only while that string is unchanged. Without a name or a
  // title resource it is an empty text, not null.
  m_pszAppName = m_strAppName;
  currentApp = this;
}

CWinApp::~CWinApp() {
  // A newer object may have taken over as the current one; destroying the older must not clear it.
  if (currentApp == this) currentApp = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return 0; }

CString CWinApp::GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR defaultValue) {
  char buffer[260];
  GetPrivateProfileString(section, entry, defaultValue ? defaultValue : "", buffer, sizeof buffer, m_pszProfileName);
  return CString(buffer);
}

UINT CWinApp::GetProfileInt(LPCSTR section, LPCSTR entry, int defaultValue) {
  return GetPrivateProfileInt(section, entry, defaultValue, m_pszProfileName);
}

void CWinApp::DoWaitCursor(int code) {
  m_nWaitCursorCount += code;
  // An end without a beginning is ignored: from 0, code -1 gives -1, which is set back to 0. Code
  // 0 leaves the count alone and shows the cursor again as the count demands.
  if (m_nWaitCursorCount < 0) m_nWaitCursorCount = 0;
  win::CurrentUserHost().SetWaitCursor(m_nWaitCursorCount > 0);
}

CWinApp* AfxGetApp() { return currentApp; }

LPCSTR AfxGetAppName() {
  if (currentApp) return currentApp->m_pszAppName;
  const std::string_view* title = win::FindString(AFX_IDS_APP_TITLE);
  // Kept in a static string because the caller receives a pointer into it, which must outlive this
  // call; the next call without an application object assigns it anew.
  appTitle = title ? CString(*title) : CString();
  return appTitle;
}

int AfxMessageBox(LPCSTR text, UINT type, UINT) {
  if ((type & MB_ICONMASK) == 0) {
    switch (type & MB_TYPEMASK) {
      case MB_OK:
      case MB_OKCANCEL: type |= MB_ICONEXCLAMATION; break;
      case MB_YESNO:
      case MB_YESNOCANCEL: type |= MB_ICONQUESTION; break;
      default: break;
    }
  }
  return MessageBox(nullptr, text, AfxGetAppName(), type);
}

int AfxMessageBox(UINT idPrompt, UINT type, UINT helpId) {
  // An id without a string still shows a box, with an empty text.
  const std::string_view* text = win::FindString(idPrompt);
  const CString prompt = text ? CString(*text) : CString();
  return AfxMessageBox(prompt, type, helpId == static_cast<UINT>(-1) ? idPrompt : helpId);
}

namespace {

// The wait cursors as a command found them: those it began are ended when it ends, by an
// error that cut its own ending short as much as by its return.
class WaitCursorUnwind {
 public:
  WaitCursorUnwind() : app_(AfxGetApp()), count_(app_ ? app_->WaitCursorCount() : 0) {}
  ~WaitCursorUnwind() { Unwind(); }
  WaitCursorUnwind(const WaitCursorUnwind&) = delete;
  WaitCursorUnwind& operator=(const WaitCursorUnwind&) = delete;
  void Unwind() {
    // Only compares the pointer, since the command may have destroyed or replaced the application
    // object. Otherwise, with 1 cursor at the start and 3 now, two calls bring the count back to
    // 1; a repeated Unwind finds nothing to do.
    if (app_ != AfxGetApp()) return;
    while (app_ && app_->WaitCursorCount() > count_) app_->DoWaitCursor(-1);
  }

 private:
  CWinApp* app_;
  int count_;
};

}  // namespace

// Just these two kinds of error are caught; an exception of another type passes through to the
// caller, with the wait cursors still unwound by the destructor.
BOOL AfxCallGuarded(const std::function<void()>& command) {
  WaitCursorUnwind waitCursor;
  UINT failure = 0;
  LONG osError = 0;
  try {
    command();
    return TRUE;
  } catch (const CFileException& e) {
    failure = AFX_IDP_COMMAND_FAILURE;
    osError = e.m_lOsError;
  } catch (const std::bad_alloc&) {
    failure = AFX_IDP_FAILED_MEMORY_ALLOC;
  }
  // Called explicitly because the destructor would run only after the message box has closed,
  // leaving the wait cursor on while the user reads it.
  waitCursor.Unwind();
  const CFailureReason reason(osError);
  AfxMessageBox(failure, MB_ICONSTOP);
  return FALSE;
}
