// Text that a person reads on a terminal: record texts and paths may hold any byte, and a
// control byte among them would steer the terminal (retitle or recolour it, move the
// cursor back to overwrite what was shown).
#pragma once

#include <string>
#include <string_view>

// `text` with each control byte (below 0x20 but TAB, and 0x7F) and each C1 control that
// UTF-8 encodes (C2 80 to C2 9F) written as \xHH, every other byte as it is.
std::string TerminalText(std::string_view text);
