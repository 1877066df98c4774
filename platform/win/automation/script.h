// The script lines of the automation contract, carried out on the active window.
#pragma once

#include <string>

namespace win::automation {

// Carries out one line (not blank, not a comment). Gives whether the line ends the wait;
// a line that does not fit the active window ends the program with `script-error`.
bool ExecuteScriptLine(const std::string& line);
// The folder of the pictures (empty: none are written).
const std::string& ShotFolder();

}  // namespace win::automation
