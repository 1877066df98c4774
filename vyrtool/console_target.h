// The console as the progress target of vyrtool: the log on standard output (or on
// standard error when standard output carries a dump's text), message boxes on standard
// error.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/win/user/user_host.h"
#include "core/report/progress.h"

class CConsoleTarget final : public CProgressLog, public win::UserHost {
 public:
  enum class Mode {
    Raw,       // the log's bytes exactly as the log window holds them
    Text,      // lines with plain line feeds, ticks as '*', control bytes escaped
    Terminal,  // lines with plain line feeds, ticks as a progress bar, control bytes escaped
  };
  // `expectedTicks` sizes the progress bar; 0 when unknown. The log goes to `out`.
  CConsoleTarget(Mode mode, unsigned expectedTicks, FILE* out);
  ~CConsoleTarget() override;
  CConsoleTarget(const CConsoleTarget&) = delete;
  CConsoleTarget& operator=(const CConsoleTarget&) = delete;

  // Ends a progress bar still on screen.
  void Finish();
  // Ours: in the terminal form (not the raw log), the closing line of a compaction says
  // only that it is complete, in place of its hint about the window's File menu, and when
  // the run reported problems a line follows with `command`, the dump that recovers the
  // data.
  void SetRecoverCommand(std::string command) { m_recoverCommand = std::move(command); }
  // The ticks the log has had: one per block a dump wrote, per old block converted.
  unsigned ticks() const { return m_ticks; }

  // The problems the run reported: log lines that are not progress lines, and message
  // boxes.
  unsigned problems() const { return m_problems; }

  void Clear() override;
  void Append(std::string_view text) override;
  void ProblemLogged() override { ++m_problems; }
  int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) override;
  void MessageBeep(UINT type) override;
  void SetWaitCursor(bool on) override;

 private:
  void WriteText(std::string_view text);
  bool ShowCompactionEnd(std::string_view text);
  void DrawBar();
  void LeaveBar();

  Mode m_mode;
  unsigned m_expectedTicks;
  FILE* m_out;
  unsigned m_ticks = 0;
  unsigned m_problems = 0;
  int m_barShownPercent = -1;
  bool m_barOnScreen = false;
  std::string m_compactionEnd;  // the closing line as the log gets it
  std::string m_recoverCommand;
  CProgressLog* m_previousLog;
  win::UserHost* m_previousHost;
};

// What vyrtool says as its own on standard error: "vyrtool: TEXT", control bytes shown
// escaped; when `reason` (a system error number) is given, the line "vyrtool: reason:
// ..." follows it with the system's words for it ("No such file or directory").
void SayOnStandardError(std::string_view text, LONG reason = 0);
