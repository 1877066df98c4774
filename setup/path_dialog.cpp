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

constexpr int kQuestionSize = 256;

// The caller's path buffer (destinationPath), remembered when the dialog starts.
LPSTR pathBuffer = nullptr;

// Whether a path holds its drive and root: only such a path names the same folder from
// anywhere, as the Program Manager's items must.
BOOL IsFullPath(LPCSTR path) {
  const char drive = static_cast<char>(path[0] & ~0x20);
  return drive >= 'A' && drive <= 'Z' && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
}

// A destination typed without its drive or root is taken in full (SUB becomes C:\WORK\SUB
// in C:\WORK), so long as that fits what the edit could hold; otherwise it stays as typed,
// which still names it from here.
void MakeFullPath(LPSTR path) {
  char full[kEditPathLimit];
  if (!IsFullPath(path) && dos::_fullpath(full, path, sizeof full) != nullptr) lstrcpy(path, full);
}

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
  // Held open rather than by its name, so that it is gone back to whatever its name is
  // (one whose DOS form is too long for a name buffer, say).
  win::SavedDirectory saved;
  BOOL accepted = FALSE;
  if (dos::chdir(path) == 0) {
    accepted = TRUE;
  } else {
    // The path holds at most 127 characters: the question fits its buffer.
    char question[kQuestionSize];
    wsprintf(question, "%s does not exist.  Do you wish to create it?", path);
    if (MessageBox(hDlg, question, "Setup", MB_YESNO | MB_ICONQUESTION) == IDYES) {
      // A name that no DOS name can be (a '"' or a control character in it) cannot be
      // created: dos::mkdir refuses it.
      if (dos::mkdir(path) == 0)
        accepted = TRUE;
      else
        MessageBox(hDlg, "Cannot create directory", nullptr, MB_OK | MB_ICONEXCLAMATION);
    }
  }
  // Back first: a name without its drive or root is taken from there.
  saved.Restore();
  if (accepted) {
    MakeFullPath(path);
    lstrcat(path, "\\");
  }
  return accepted;
}
