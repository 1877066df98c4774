// The framework's common file dialog class.
#pragma once

#include "platform/afx/ui/dialog.h"
#include "platform/win/user/commdlg.h"

// Stands for CFileDialog: kept: the open and save-as kinds, the default extension, the
// initial file name, the flags (the framework's default pair OFN_HIDEREADONLY |
// OFN_OVERWRITEPROMPT), the filter in the framework's "desc|pattern||" form, the Help
// button added when the main window handles ID_HELP, m_ofn for the caller's settings
// (title, initial folder), GetPathName. The file name buffer holds a host path of up to
// 4095 bytes. Left out: hooks and multiple selection.
class CFileDialog : public CDialog {
 public:
  explicit CFileDialog(BOOL openFileDialog, LPCSTR defaultExtension = nullptr, LPCSTR fileName = nullptr,
                       DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR filter = nullptr,
                       CWnd* parent = nullptr);
  int DoModal() override;
  CString GetPathName() const { return CString(m_szFileName); }

  OPENFILENAME m_ofn{};

 private:
  BOOL m_bOpenFileDialog;
  CString m_strFilter;
  CString m_strDefExt;
  char m_szFileName[4096] = {};
  char m_szFileTitle[256] = {};
};
