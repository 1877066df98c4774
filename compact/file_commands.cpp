// File > Compact... and File > Dump...: the same sequence of dialogs, then the job.
#include <string>

#include "compact/compact_app.h"
#include "core/job/compact_job.h"
#include "platform/afx/ui/file_dialog.h"
#include "platform/win/kernel/ansi.h"

namespace {

constexpr LPCSTR kDataFilter = "vyr Files (*.vyr) | *.vyr ||";
constexpr LPCSTR kTextFilter = "Text files (*.txt) | *.txt ||";
constexpr DWORD kFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

struct FileCommand {
  LPCSTR sourceExtension;
  LPCSTR destinationTitle;
  LPCSTR destinationExtension;
  LPCSTR destinationFilter;
  int (CCompactJob::*run)(LPCSTR, LPCSTR);
};

constexpr FileCommand kCompact{"VYR", "Destination File", "VYR", kDataFilter, &CCompactJob::Compact};
constexpr FileCommand kDump{"QEL", "Destination Dump File", "TXT", kTextFilter, &CCompactJob::Dump};

// Whether a dialog ended with a path; a dialog that failed (not a Cancel) says so.
bool Chosen(CFileDialog& dialog) {
  if (dialog.DoModal() == IDOK) return true;
  if (CommDlgExtendedError() != 0) ReportErrorText("Dialog initialization failed.", MB_ICONSTOP);
  return false;
}

// The folder of a path, for the destination dialog to open in.
CString FolderOf(const CString& path) {
  const std::string text = path.str();
  const size_t slash = text.find_last_of('/');
  return slash == std::string::npos ? CString() : CString(text.substr(0, slash == 0 ? 1 : slash));
}

void RunFileCommand(const FileCommand& command) {
  CFileDialog source(TRUE, command.sourceExtension, nullptr, kFlags, kDataFilter);
  source.m_ofn.lpstrTitle = "Source File";
  if (!Chosen(source)) return;
  const CString sourcePath = source.GetPathName();

  const CString folder = FolderOf(sourcePath);
  CFileDialog destination(FALSE, command.destinationExtension, nullptr, kFlags, command.destinationFilter);
  destination.m_ofn.lpstrTitle = command.destinationTitle;
  destination.m_ofn.lpstrInitialDir = folder;
  CString destinationPath;
  for (;;) {
    if (!Chosen(destination)) return;
    destinationPath = destination.GetPathName();
    if (lstrcmpi(sourcePath, destinationPath) != 0) break;
    // The same dialog again, still holding the name it refused.
    ReportErrorText("In and Out files must be different.", MB_ICONEXCLAMATION);
  }
  CCompactJob job;
  (job.*command.run)(sourcePath, destinationPath);
}

}  // namespace

void CCompactApp::OnFileCompact() { RunFileCommand(kCompact); }

void CCompactApp::OnFileDump() { RunFileCommand(kDump); }
