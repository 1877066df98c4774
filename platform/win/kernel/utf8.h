// UTF-8 in the programs' bytes. The host's names and what a person types are UTF-8; the
// records' text and the old programs' names are Windows-1252, and bytes that are not valid
// UTF-8 are taken as such where they are shown.
#pragma once

#include <cstddef>
#include <string_view>

namespace win {

// The length of the UTF-8 sequence that starts at `at`: 1 to 4, or 0 when it is not a
// valid one (a stray continuation byte, an overlong form, a surrogate, a code point above
// U+10FFFF, a sequence cut short).
size_t Utf8SequenceLength(std::string_view bytes, size_t at);

bool IsValidUtf8(std::string_view bytes);

}  // namespace win
