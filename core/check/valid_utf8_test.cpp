// Names from the command line made valid UTF-8: each ill-formed sequence, as far as it
// could have become a character, is one U+FFFD, and the byte that ends it starts anew.
#include "core/check/valid_utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ValidUtf8Test, EachIllFormedSequenceBecomesOneReplacementCharacter) {
  const std::string r = "\xEF\xBF\xBD";
  struct Case {
    std::string bytes;
    std::string valid;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"plain.vyr", "plain.vyr"},
      // Every length of a well-formed character, the highest of each, U+10FFFF last.
      {"\x7F\xC3\xA9\xDF\xBF\xE2\x82\xAC\xEF\xBF\xBF\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF",
       "\x7F\xC3\xA9\xDF\xBF\xE2\x82\xAC\xEF\xBF\xBF\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"},
      {"a\xFF"
       "b",
       "a" + r + "b"},
      {"\x80\xBF", r + r},                  // continuation bytes alone
      {"\xC0\x80\xC1\xBF", r + r + r + r},  // overlong forms of two bytes start nothing
      {"\xE0\x80\x80", r + r + r},          // overlong of three bytes
      {"\xED\xA0\x80", r + r + r},          // a surrogate
      {"\xF0\x80\x80\x80", r + r + r + r},  // overlong of four bytes
      {"\xF4\x90\x80\x80", r + r + r + r},  // above U+10FFFF
      {"\xF5\xF8\xFE", r + r + r},
      // Cut short: what was begun is one replacement, the byte that ends it starts anew.
      {"\xE2\x82", r},
      {"a\xE2\x82"
       "b.vyr",
       "a" + r + "b.vyr"},
      {"\xF0\x9F\x98"
       "x",
       r + "x"},
      {"\xC3\xC3\xA9", r + "\xC3\xA9"},
      {"\xE2\x82\xE2\x82\xAC", r + "\xE2\x82\xAC"},
  };
  for (const Case& c : cases) EXPECT_EQ(ValidUtf8(c.bytes), c.valid) << testing::PrintToString(c.bytes);
}

}  // namespace
