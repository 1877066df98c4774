// The journal: a line for everything the program shows, escaped to plain ASCII. Its file,
// its capture, Journal and EscapeField are automation.h's; here is what the automation's
// own files share of it.
#pragma once

#include "platform/win/kernel/win_types.h"

namespace win::automation {

// A top-level window was shown for the first time: journals `window`, or `dialog` with
// its controls.
void JournalWindowShown(HWND window);
// Ends the journal (its file closed, the capture and the `exec` observer gone): between
// tests.
void CloseJournal();

}  // namespace win::automation
