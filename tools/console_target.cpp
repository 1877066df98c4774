#include "tools/console_target.h"

CConsoleTarget::CConsoleTarget(Mode mode, unsigned expectedTicks, FILE* out)
    : m_mode(mode), m_expectedTicks(expectedTicks), m_out(out) {
  m_previousLog = SetProgressLog(this);
  m_previousHost = win::SetUserHost(this);
}

CConsoleTarget::~CConsoleTarget() {
  Finish();
  SetProgressLog(m_previousLog);
  win::SetUserHost(m_previousHost);
}

void CConsoleTarget::Finish() {
  if (m_pendingCR) std::fputc('\r', m_out);
  m_pendingCR = false;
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
  if (m_mode == Mode::Raw) {
    std::fwrite(text.data(), 1, text.size(), m_out);
    return;
  }
  // A dump or a compaction ticks once for each block: tens of thousands of times a run.
  if (text.size() == 1 && text[0] == '*') {
    ++m_ticks;
    if (m_mode == Mode::Terminal) {
      DrawBar();
    } else {
      putc_unlocked('*', m_out);
    }
    return;
  }
  LeaveBar();
  WriteText(text);
  std::fflush(m_out);
}

// CR LF becomes a line feed; a lone CR is kept.
void CConsoleTarget::WriteText(std::string_view text) {
  for (char ch : text) {
    if (m_pendingCR && ch != '\n') std::fputc('\r', m_out);
    m_pendingCR = ch == '\r';
    if (!m_pendingCR) std::fputc(ch, m_out);
  }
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
  std::fflush(m_out);
  std::fprintf(stderr, m_mode == Mode::Raw ? "box: %s\n" : "vyrtool: %s\n", text ? text : "");
  std::fflush(stderr);
  return IDOK;
}

void CConsoleTarget::MessageBeep(UINT) {}

void CConsoleTarget::SetWaitCursor(bool) {}
