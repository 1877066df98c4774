// Record texts in the code pages users' files are written in, decoded through iconv.
#include "platform/host/code_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::unique_ptr<CCodePage> Open(const char* name) {
  std::string error;
  std::unique_ptr<CCodePage> codePage = CCodePage::Open(name, error);
  EXPECT_TRUE(codePage) << error;
  EXPECT_EQ(error, "");
  return codePage;
}

TEST(CodePageTest, TextsOfEachCodePageComeOutAsUtf8) {
  struct Case {
    const char* codePage;
    std::string bytes;
    std::string utf8;
  };
  const std::vector<Case> cases = {
      {"cp1252", "caf\xE9 \x80" "5 \x93quoted\x94 \xC4rger", "caf\xC3\xA9 \xE2\x82\xAC" "5 \xE2\x80\x9Cquoted\xE2\x80\x9D \xC3\x84rger"},
      // The five bytes Windows-1252 leaves undefined keep a character each: the C1
      // control of their own number.
      {"CP1252", "\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
      {"cp1250", "P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2",
       "P\xC5\x99\xC3\xADli\xC5\xA1 \xC5\xBElu\xC5\xA5ou\xC4\x8Dk\xC3\xBD k\xC5\xAF\xC5\x88"},
      {"cp1251", "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0 \x98", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, "
                                                            "\xD0\xBC\xD0\xB8\xD1\x80 \xC2\x98"},
      // Undefined above 0x9F: no character of that number stands for it.
      {"cp1253", "\xCA\xE1\xEB\xE7\xEC\xDD\xF1\xE1 \xAA",
       "\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1 \xEF\xBF\xBD"},
      {"ISO-8859-15", "\xA4", "\xE2\x82\xAC"},
      // Several bytes a character: a byte that starts none, and one the text ends inside.
      {"SHIFT_JIS", "\x93\xFA\x96\x7B", "\xE6\x97\xA5\xE6\x9C\xAC"},
      {"SHIFT_JIS", "a\xFF" "b\x93", "a\xEF\xBF\xBD" "b\xEF\xBF\xBD"},
      {"UTF-8", "\xC3\xA9\xC3", "\xC3\xA9\xEF\xBF\xBD"},
      {"cp1252", "", ""},
      {"SHIFT_JIS", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codePage + (": " + c.bytes));
    const std::unique_ptr<CCodePage> codePage = Open(c.codePage);
    ASSERT_TRUE(codePage);
    EXPECT_EQ(codePage->Utf8(c.bytes), c.utf8);
    std::string appended = "kept ";
    codePage->AppendUtf8(appended, c.bytes);
    EXPECT_EQ(appended, "kept " + c.utf8);
  }
}

TEST(CodePageTest, EveryByteDecodesAloneAsInAText) {
  // Each byte at every position of an eight-byte run, among ASCII: the whole text is
  // what its bytes give one at a time.
  for (const char* name : {"cp1252", "cp1250", "cp1251", "cp1253", "cp437"}) {
    SCOPED_TRACE(name);
    const std::unique_ptr<CCodePage> codePage = Open(name);
    ASSERT_TRUE(codePage);
    EXPECT_TRUE(codePage->OneCharacterPerByte());
    for (unsigned b = 0; b < 256; ++b) {
      for (size_t length : {1u, 7u, 8u, 9u, 17u}) {
        for (size_t at = 0; at < length; ++at) {
          std::string text(length, 'x');
          text[at] = static_cast<char>(b);
          std::string expected;
          for (const char ch : text) expected += codePage->Utf8(std::string_view(&ch, 1));
          ASSERT_EQ(codePage->Utf8(text), expected) << b << " at " << at << " of " << length;
        }
      }
    }
  }
  EXPECT_FALSE(Open("SHIFT_JIS")->OneCharacterPerByte());
}

TEST(CodePageTest, AnUnknownNameIsRefusedWithItsName) {
  std::string error;
  EXPECT_FALSE(CCodePage::Open("cp99999", error));
  EXPECT_EQ(error, "iconv knows no code page named 'cp99999' (iconv -l lists the names it knows)");
  EXPECT_FALSE(CCodePage::Open("", error));
  EXPECT_EQ(CCodePage::Windows1252().Utf8("\x80\xE9"), "\xE2\x82\xAC\xC3\xA9");
  EXPECT_TRUE(CCodePage::Windows1252().OneCharacterPerByte());
}

}  // namespace
