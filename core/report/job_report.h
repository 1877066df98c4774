// Where the messages of a job go: the log lines, ticks and message boxes of one run.
#pragma once

#include "platform/win/kernel/win_types.h"

// The four reporting operations as an object, so that a job can be told where they go:
// compact's window and vyrtool's console take them through the free functions of
// progress.h; a check keeps them as findings.
class CJobReport {
 public:
  // A log line: message `id`, %1 replaced by `arg` (null: by nothing).
  virtual void Message(UINT id, LPCSTR arg = nullptr) = 0;
  virtual void Tick() = 0;
  // A message box with message `id`.
  virtual void Error(UINT id) = 0;
  // A message box with a composed text.
  virtual void ErrorText(LPCSTR text, UINT style) = 0;

 protected:
  ~CJobReport() = default;
};

// The report whose operations are LogMessage, LogTick, ReportError and ReportErrorText:
// the progress log and the message boxes of the program.
CJobReport& ProgressReport();

// Whether message `id` is a progress line that every run writes (starting, converting,
// finishing) rather than a problem found.
bool IsProgressMessage(UINT id);
