#include "vyrtool/console_target.h"

#include <cstring>

#include "core/report/messages.h"
#include "core/report/terminal_text.h"
#include "platform/afx/failure_reason.h"
#include "platform/afx/format_string.h"

CConsoleTarget::CConsoleTarget(Mode mode, unsigned expectedTicks, FILE* out)
    : m_mode(mode), m_expectedTicks(expectedTicks), m_out(out) {
  CString closing;
  AfxFormatString1(closing, msg::CompactionComplete, nullptr);
  m_compactionEnd = std::string(closing.view()) + "\r\n";
  m_previousLog = SetProgressLog(this);
  m_previousHost = win::SetUserHost(this);
}

CConsoleTarget::~CConsoleTarget() {
  Finish();
  SetProgressLog(m_previousLog);
  win::SetUserHost(m_previousHost);
}

void CConsoleTarget::Finish() {
  if (m_barOnScreen) {
    std::fputc('\n', m_out);
    LeaveBar();
  }
  std::fflush(m_out);
}

// The log starts empty and each run clears it before it writes, so nothing has been
// printed when a clear comes.
void CConsoleTarget::Clear() {}

void CConsoleTarget::Append(std::string_view text) {
  // A dump or a compaction ticks once for each block: tens of thousands of times a run.
  const bool tick = text.size() == 1 && text[0] == '*';
  if (tick) ++m_ticks;
  if (m_mode == Mode::Raw) {
    std::fwrite(text.data(), 1, text.size(), m_out);
    return;
  }
  if (tick) {
    if (m_mode == Mode::Terminal) {
      DrawBar();
    } else {
      putc_unlocked('*', m_out);
    }
    return;
  }
  LeaveBar();
  if (!ShowCompactionEnd(text)) WriteText(text);
  std::fflush(m_out);
}

// The closing line of a compaction ends with a hint about the window's File menu, which a
// user of the command line does not have: its first sentence stays, the command that
// dumps the source follows it when there is something to recover.
bool CConsoleTarget::ShowCompactionEnd(std::string_view text) {
  if (text != m_compactionEnd) return false;
  const std::string_view words = text.substr(0, text.find(".  ") + 1);
  WriteText(std::string(words) + "\r\n");
  if (m_problems > 0 && !m_recoverCommand.empty()) {
    WriteText("Problems were reported; to recover the data as text, run: " + m_recoverCommand + "\r\n");
  }
  return true;
}

// Text arrives a message at a time. Its own line breaks, the CR LF pairs at its start and
// its end, become line feeds; between them lies the message's text, a record text or a
// path in it perhaps, whose control bytes are shown escaped.
void CConsoleTarget::WriteText(std::string_view text) {
  constexpr std::string_view kLineEnd = "\r\n";
  size_t first = 0;
  while (text.substr(first, 2) == kLineEnd) first += 2;
  size_t last = text.size();
  while (last >= first + 2 && text.substr(last - 2, 2) == kLineEnd) last -= 2;
  for (size_t i = 0; i < first; i += 2) std::fputc('\n', m_out);
  const std::string shown = TerminalText(text.substr(first, last - first));
  std::fwrite(shown.data(), 1, shown.size(), m_out);
  for (size_t i = last; i < text.size(); i += 2) std::fputc('\n', m_out);
}

void CConsoleTarget::DrawBar() {
  constexpr int kWidth = 40;
  const unsigned total = m_expectedTicks > m_ticks ? m_expectedTicks : m_ticks;
  const int percent = total ? static_cast<int>(100ull * m_ticks / total) : 100;
  if (m_barOnScreen && percent == m_barShownPercent) return;
  const int filled = percent * kWidth / 100;
  std::fprintf(m_out, "\r[%.*s%*s] %3d%% %u blocks", filled, "########################################",
               kWidth - filled, "", percent, m_ticks);
  std::fflush(m_out);
  m_barShownPercent = percent;
  m_barOnScreen = true;
}

// The bar stands where the log has its line of ticks: text that follows goes on from it,
// as it would in the log.
void CConsoleTarget::LeaveBar() {
  if (m_barOnScreen) {
    // The run of ticks has ended, however many the length of the file promised: the bar
    // ends full, with the final count.
    m_expectedTicks = m_ticks;
    m_barShownPercent = -1;
    DrawBar();
  }
  m_barOnScreen = false;
  m_barShownPercent = -1;
}

int CConsoleTarget::MessageBox(HWND, LPCSTR text, LPCSTR, UINT) {
  ++m_problems;
  std::fflush(m_out);
  // The raw log keeps the box's bytes; a person reads them on a terminal.
  const std::string_view boxText = text ? text : "";
  if (m_mode == Mode::Raw) {
    std::fprintf(stderr, "box: %.*s\n", static_cast<int>(boxText.size()), boxText.data());
    std::fflush(stderr);
  } else {
    SayOnStandardError(boxText, CFailureReason::Current());
  }
  return IDOK;
}

void CConsoleTarget::MessageBeep(UINT) {}

void CConsoleTarget::SetWaitCursor(bool) {}

void SayOnStandardError(std::string_view text, LONG reason) {
  std::string lines = "vyrtool: " + TerminalText(text) + "\n";
  if (reason > 0) lines += std::string("vyrtool: reason: ") + std::strerror(static_cast<int>(reason)) + "\n";
  std::fputs(lines.c_str(), stderr);
  std::fflush(stderr);
}
