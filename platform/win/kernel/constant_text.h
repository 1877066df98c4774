// Telling texts that cannot change from texts that can.
#pragma once

namespace win {

// Whether `text` lies in a read-only segment of the program itself, as the literal names
// the programs pass to the profile calls do: such a text is the same at the same address
// for as long as the program runs, so an answer kept by its address needs no comparison.
bool IsConstantText(const char* text);

}  // namespace win
