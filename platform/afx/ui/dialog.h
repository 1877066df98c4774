// The framework's dialog classes.
#pragma once

#include "platform/afx/ui/wnd.h"

// Stands for CDialog: kept: a modal dialog from a template id, its owner (the main window
// when none is given), OnInitDialog, OK and Cancel ending it with IDOK and IDCANCEL, the
// framework's guard around its messages. Left out: modeless dialogs and data exchange.
class CDialog : public CWnd {
 public:
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);
  // The id the dialog ended with; -1 when it could not be made.
  virtual int DoModal();
  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  void EndDialog(int result);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The window that owns a modal dialog: the parent given, else the main window.
  HWND OwnerWindow() const;

  UINT m_nIDTemplate;
  CWnd* m_pParentWnd;

 private:
  friend BOOL AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
};

BOOL AfxDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
