// The script lines of the automation contract, carried out on the active window.
#pragma once

#include <string>

#include "platform/win/kernel/win_types.h"

namespace win::automation {

// Carries out one line (not blank, not a comment). Gives whether the line ends the wait;
// a line that does not fit the active window ends the program with `script-error`.
bool ExecuteScriptLine(const std::string& line);
// The folder of the pictures (empty: none are written).
const std::string& ShotFolder();
// Ends the journal: between tests.
void CloseJournal();

}  // namespace win::automation

namespace win {
// Whether a file dialog is a save-as dialog.
bool IsSaveFileDialog(HWND dialog);
}  // namespace win
