/*
 * Takes the place of the progress log and the user host while it lives, and turns log, box and
 * beep calls into stored values and event lines. The destructor puts the previous pair back, so
 * nested recorders must end in reverse order.
 */
#include "tests/support/recorder.h"

namespace testing_support {

Recorder::Recorder() {
  m_previousLog = SetProgressLog(this);
  m_previousHost = win::SetUserHost(this);
}

Recorder::~Recorder() {
  SetProgressLog(m_previousLog);
  win::SetUserHost(m_previousHost);
}

// Callers update their own field first, so onEvent already sees the new log text, box or beep
// count.
void Recorder::Record(std::string event) {
  events.push_back(std::move(event));
  if (onEvent) onEvent(events.back());
}

// Only the text is emptied; earlier events and boxes stay.
void Recorder::Clear() {
  log.clear();
  Record("clear");
}

void Recorder::Append(std::string_view text) {
  log.append(text);
  Record(text == "*" ? std::string("tick") : "log " + std::string(text));
}

int Recorder::MessageBox(HWND, LPCSTR text, LPCSTR caption, UINT type) {
  boxes.push_back({text ? text : "", caption ? caption : "", type});
  Record("box " + boxes.back().text);
  return IDOK;
}

void Recorder::MessageBeep(UINT) {
  ++beeps;
  Record("beep");
}

void Recorder::SetWaitCursor(bool on) { waitCursor = on; }

std::vector<std::string> BoxTexts(const Recorder& recorder) {
  std::vector<std::string> texts;
  for (const RecordedBox& box : recorder.boxes) texts.push_back(box.text);
  return texts;
}

}  // namespace testing_support
