// The progress log and the message boxes: everything a job has to say goes through
// these four operations. They write to the current progress log, which the main window,
// the command-line tool or a test's recorder registers.
#pragma once

#include <string_view>

#include "platform/win/kernel/win_types.h"

// Where the log lines go. Append adds text at the very end of the log, dropping any
// selection; Clear empties the log and shows it empty at once.
class CProgressLog {
 public:
  virtual ~CProgressLog() = default;
  virtual void Clear() = 0;
  virtual void Append(std::string_view text) = 0;
  // A problem was logged: a line other than the progress lines every run writes
  // (starting, converting, finishing). A target that tells problems from progress counts
  // them here; message boxes reach the user host, which sees each of its own.
  virtual void ProblemLogged() {}
};

// Registers a log and gives back the one it replaces; null means no log (lines are
// dropped).
CProgressLog* SetProgressLog(CProgressLog* log);

// Message `id` with %1 replaced by `arg` (null: by nothing), then CR LF, at the end of the
// log; id 0 clears the log.
void LogMessage(UINT id, LPCSTR arg = nullptr);
// One "*" at the end of the log, no line break: a progress tick.
void LogTick();
// Message `id` in a message box with an OK button.
void ReportError(UINT id);
// A composed text in a message box of the given style.
void ReportErrorText(LPCSTR text, UINT style);

// A job works without the message loop: what the progress target gathered to show (the
// log's appends) is shown once it has waited a frame, so that a line written before a long
// silent stretch of work is seen in time. The block reads and writes call it; it costs the
// test of a pointer while nothing waits to be shown.
void ShowProgressInTime();

