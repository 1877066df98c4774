/*
 * Fills an OPENFILENAME in the constructor and runs the common open or save dialog on it. The
 * structure points into this object's own buffers, so the chosen path lands where GetPathName
 * reads it, and a caller can adjust m_ofn before DoModal.
 */
#include "platform/afx/ui/file_dialog.h"

#include <cstring>

#include "platform/afx/winapp.h"
#include "platform/win/kernel/text_copy.h"

CFileDialog::CFileDialog(BOOL openFileDialog, LPCSTR defaultExtension, LPCSTR fileName, DWORD flags, LPCSTR filter,
                         CWnd* parent)
    : CDialog(0, parent), m_bOpenFileDialog(openFileDialog), m_strDefExt(defaultExtension) {
  if (fileName) win::CopyToBuffer(fileName, m_szFileName, sizeof m_szFileName);
  // The framework's filter separates with '|'; the dialog's with NULs.
  if (filter) {
    // "Text|*.txt" becomes Text, NUL, *.txt; the NUL added after the loop and the string's own
    // terminator then end the list, even without the closing bars.
    for (const char* c = filter; *c; ++c) m_strFilter += *c == '|' ? '\0' : *c;
    m_strFilter += '\0';
  }
  m_ofn.lStructSize = sizeof m_ofn;
  m_ofn.lpstrFilter = filter ? m_strFilter.data() : nullptr;
  m_ofn.lpstrFile = m_szFileName;
  m_ofn.nMaxFile = sizeof m_szFileName;
  m_ofn.lpstrFileTitle = m_szFileTitle;
  m_ofn.nMaxFileTitle = sizeof m_szFileTitle;
  m_ofn.lpstrDefExt = defaultExtension ? m_strDefExt.data() : nullptr;
  m_ofn.Flags = flags;
}

int CFileDialog::DoModal() {
  m_ofn.hwndOwner = OwnerWindow();
  // The dialogs offer Help where the main window answers the standard help command.
  CWnd* main = AfxGetMainWnd();
  if (main && main->OnCmdMsg(ID_HELP, CommandCall::Query)) m_ofn.Flags |= OFN_SHOWHELP;
  const BOOL chosen = m_bOpenFileDialog ? GetOpenFileName(&m_ofn) : GetSaveFileName(&m_ofn);
  return chosen ? IDOK : IDCANCEL;
}
