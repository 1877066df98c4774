// The outcome dialogs, 1003 after a successful installation and 1004 after a failed one:
// any command ends them with its id (Return to Windows, Cancel, Esc and Close give 2,
// Read Introduction 3).
#include "platform/win/user/dialog.h"
#include "setup/setup.h"

BOOL SUCCESSDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: CenterOverOwner(hDlg); return TRUE;
    case WM_COMMAND: EndDialog(hDlg, LOWORD(static_cast<DWORD>(wParam))); return TRUE;
    default: return FALSE;
  }
}
