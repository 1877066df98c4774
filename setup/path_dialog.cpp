// The destination path dialog: it proposes C:\VYR and ends only with a directory that
// exists, or that the user agreed to create and that could be created; or with Cancel.
#include "platform/win/kernel/dos_file.h"
#include "platform/win/kernel/lstr.h"
#include "platform/win/kernel/wsprintf.h"
#include "platform/win/user/dialog.h"
#include "platform/win/user/message_box.h"
#include "setup/resource_ids.h"
#include "setup/setup.h"

namespace {

constexpr int kSavedDirectorySize = 144;
constexpr int kQuestionSize = 256;

// The caller's path buffer (destinationPath), remembered when the dialog starts.
LPSTR pathBuffer = nullptr;

}  // namespace

BOOL PATHDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    pathBuffer = reinterpret_cast<LPSTR>(lParam);
    SetDlgItemText(hDlg, IDC_PATH_EDIT, "C:\\VYR");
    CenterOverOwner(hDlg);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  switch (LOWORD(static_cast<DWORD>(wParam))) {
    case IDOK:
      GetDlgItemText(hDlg, IDC_PATH_EDIT, pathBuffer, kEditPathLimit);
      if (EnsureDirectory(hDlg, pathBuffer)) EndDialog(hDlg, 1);
      break;
    case IDCANCEL: EndDialog(hDlg, 0); break;
    case IDC_PATH_EDIT:
      // Whatever the notification: OK is enabled exactly while there is text.
      EnableWindow(GetDlgItem(hDlg, IDOK), GetWindowTextLength(GetDlgItem(hDlg, IDC_PATH_EDIT)) != 0);
      break;
    default: break;
  }
  return TRUE;
}

BOOL EnsureDirectory(HWND hDlg, LPSTR path) {
  char saved[kSavedDirectorySize];
  // A current directory whose DOS form does not fit the buffer cannot be gone back to.
  const BOOL haveSaved = dos::getcwd(saved, sizeof saved) != nullptr;
  BOOL accepted = FALSE;
  if (dos::chdir(path) == 0) {
    accepted = TRUE;
  } else {
    // The path holds at most 127 characters: the question fits its buffer.
    char question[kQuestionSize];
    wsprintf(question, "%s does not exist.  Do you wish to create it?", path);
    if (MessageBox(hDlg, question, "Setup", MB_YESNO | MB_ICONQUESTION) == IDYES) {
      if (dos::mkdir(path) == 0)
        accepted = TRUE;
      else
        MessageBox(hDlg, "Cannot create directory", nullptr, MB_OK | MB_ICONEXCLAMATION);
    }
  }
  if (accepted) lstrcat(path, "\\");
  if (haveSaved) dos::chdir(saved);
  return accepted;
}
