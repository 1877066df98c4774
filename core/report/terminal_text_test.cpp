// Text shown on a terminal: what would steer it is shown escaped, everything else stays.
#include "core/report/terminal_text.h"

#include <gtest/gtest.h>

TEST(TerminalTextTest, ControlsAreEscapedAndTheRestStays) {
  struct Case {
    std::string text, shown;
  };
  const Case cases[] = {
      {"Call bank\tby noon", "Call bank\tby noon"},
      // Windows-1252 bytes and UTF-8 letters are text.
      {"caf\xE9 \x93quoted\x94 caf\xC3\xA9 \xE2\x82\xAC", "caf\xE9 \x93quoted\x94 caf\xC3\xA9 \xE2\x82\xAC"},
      {"\x1B]0;title\x07", "\\x1B]0;title\\x07"},
      {"over\rwrite\b\x7F", "over\\x0Dwrite\\x08\\x7F"},
      {std::string("a\0b\n", 4), "a\\x00b\\x0A"},
      // A C1 control as UTF-8 has it (an operating system command here).
      {"\xC2\x9D"
       "0;x",
       "\\xC2\\x9D0;x"},
      {"\xC2\xA0 \xC2", "\xC2\xA0 \xC2"},
  };
  for (const Case& c : cases) EXPECT_EQ(TerminalText(c.text), c.shown) << c.text;
}
