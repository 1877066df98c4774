/*
 * Log lines go to the CProgressLog that SetProgressLog registered, while message boxes go straight
 * to AfxMessageBox and need no log. ProgressReport offers the same free functions as an object, so
 * both routes end in the same place.
 */
#include "core/report/progress.h"

#include "platform/afx/format_string.h"
#include "platform/afx/winapp.h"
#include "platform/win/user/gathered_output.h"
#include "core/report/job_report.h"
#include "core/report/messages.h"

namespace {

// Not owned: whoever registers a log keeps it alive until another, or null, replaces it.
CProgressLog* currentLog = nullptr;

// The free functions as a report.
class CProgressReport final : public CJobReport {
 public:
  void Message(UINT id, LPCSTR arg) override { LogMessage(id, arg); }
  void Tick() override { LogTick(); }
  void Error(UINT id) override { ReportError(id); }
  void ErrorText(LPCSTR text, UINT style) override { ReportErrorText(text, style); }
};

}  // namespace

bool IsProgressMessage(UINT id) {
  switch (id) {
    case msg::Compacting:
    case msg::CompactionComplete:
    case msg::ConvertingOldFile:
    case msg::StartingDump:
    case msg::FinishedDump: return true;
    default: return false;
  }
}

CJobReport& ProgressReport() {
  // Holds no state, so the one object follows later changes of the registered log.
  static CProgressReport report;
  return report;
}

CProgressLog* SetProgressLog(CProgressLog* log) {
  CProgressLog* previous = currentLog;
  currentLog = log;
  return previous;
}

void LogMessage(UINT id, LPCSTR arg) {
  if (!currentLog) return;
  // Counted before the line is appended; id 0 is a clear, not a problem.
  if (id != 0 && !IsProgressMessage(id)) currentLog->ProblemLogged();
  if (id == 0) {
    currentLog->Clear();
    return;
  }
  CString line;
  AfxFormatString1(line, id, arg);
  line += "\r\n";
  currentLog->Append(line.view());
}

void LogTick() {
  if (currentLog) currentLog->Append("*");
}

void ReportError(UINT id) {
  AfxMessageBox(id, MB_OK, id);
}

void ReportErrorText(LPCSTR text, UINT style) {
  AfxMessageBox(text, style, 0);
}

void ShowProgressInTime() { win::ShowDueOutput(); }

