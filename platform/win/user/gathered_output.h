// Output that the display host gathers to show at most once a frame (an edit control's
// changes, the log's appends), and how a command that works without the message loop
// gets it shown in time.
#pragma once

namespace win {

// What shows the gathered output that is a frame (15 ms) old: set by the host while it
// holds some, null while it holds none.
extern void (*showDueOutput)();

// A command works on without the message loop: what the host gathered is shown once it
// is a frame old, so that a log line written before a long silent stretch of work is seen
// in time. The jobs' block reads and writes call it (through the progress report); it
// costs the test of a pointer while nothing is gathered.
inline void ShowDueOutput() {
  if (showDueOutput) [[unlikely]]
    showDueOutput();
}

}  // namespace win
