// A progress target for tests: keeps the log text byte for byte, every message box
// (text, caption, style) and beep, and the order of all of them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/win/user/user_host.h"
#include "core/report/progress.h"

namespace testing_support {

struct RecordedBox {
  std::string text;
  std::string caption;
  UINT style;
  bool operator==(const RecordedBox&) const = default;
};

class Recorder final : public CProgressLog, public win::UserHost {
 public:
  Recorder();
  ~Recorder() override;
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  void Clear() override;
  void Append(std::string_view text) override;
  void ProblemLogged() override { ++problemsLogged; }
  int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) override;
  void MessageBeep(UINT type) override;
  void SetWaitCursor(bool on) override;

  // The log's whole text, as the log window would hold it.
  std::string log;
  std::vector<RecordedBox> boxes;
  // One line per event in order: "log <text>", "tick", "box <text>", "beep", "clear".
  std::vector<std::string> events;
  int beeps = 0;
  bool waitCursor = false;
  // The log lines that were problems, not progress lines.
  unsigned problemsLogged = 0;
  // Called after each event is recorded: lets a test act at a chosen moment of a run.
  std::function<void(const std::string& event)> onEvent;

 private:
  void Record(std::string event);

  CProgressLog* m_previousLog;
  win::UserHost* m_previousHost;
};

// The texts of the boxes, for short assertions.
std::vector<std::string> BoxTexts(const Recorder& recorder);

}  // namespace testing_support
