// Text of the programs, in the Windows character set or UTF-8, as Qt shows it.
#pragma once

#include <QString>
#include <string_view>

namespace win {

// UTF-8 when the bytes are valid UTF-8, Windows-1252 otherwise.
QString DecodeWindowsText(std::string_view text);

}  // namespace win
