/*
 * Runs a modal dialog around a C++ object: DoModal passes the object as the creation parameter,
 * AfxDlgProc attaches it to the window at WM_INITDIALOG and from then on finds it by the handle.
 * Commands go to OnCommand, where OK and Cancel reach handlers that end the dialog, and the id
 * they give becomes DoModal's result.
 */
#include "platform/afx/ui/dialog.h"

#include "platform/afx/winapp.h"
#include "platform/win/user/dialog.h"

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

HWND CDialog::OwnerWindow() const {
  if (m_pParentWnd) return m_pParentWnd->m_hWnd;
  CWnd* main = AfxGetMainWnd();
  return main ? main->m_hWnd : nullptr;
}

int CDialog::DoModal() {
  const int result = ::DialogBoxParam(nullptr, MAKEINTRESOURCE(m_nIDTemplate), OwnerWindow(), AfxDlgProc,
                                      reinterpret_cast<LPARAM>(this));
  Detach();
  return result;
}

BOOL CDialog::OnInitDialog() { return TRUE; }
void CDialog::OnOK() { EndDialog(IDOK); }
void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int result) {
  if (m_hWnd) ::EndDialog(m_hWnd, result);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(static_cast<DWORD>(wParam))) {
    case IDOK: OnOK(); return TRUE;
    case IDCANCEL: OnCancel(); return TRUE;
    default: return CWnd::OnCommand(wParam, lParam);
  }
}

// The dialog procedure of the framework's dialogs: the object comes with WM_INITDIALOG,
// and its handlers run inside the framework's guard.
BOOL AfxDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* object = reinterpret_cast<CDialog*>(lParam);
    object->Attach(dialog);
    // TRUE stands unless OnInitDialog returns something else: it lets the system set the first
    // focus, while FALSE keeps a focus that the override has set.
    BOOL focus = TRUE;
    AfxCallGuarded([&] { focus = object->OnInitDialog(); });
    return focus;
  }
  CWnd* object = CWnd::FromHandlePermanent(dialog);
  // Messages that come before WM_INITDIALOG find no object yet; FALSE leaves them to the default
  // handling.
  auto* owner = dynamic_cast<CDialog*>(object);
  if (!owner) return FALSE;
  if (message == WM_NCDESTROY) {
    owner->Detach();
    return FALSE;
  }
  if (message != WM_COMMAND) return FALSE;
  BOOL handled = FALSE;
  AfxCallGuarded([&] { handled = owner->OnCommand(wParam, lParam); });
  return handled;
}
