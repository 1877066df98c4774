/*
 * Feeds install lists from memory to ReadEntryCount and ReadListEntry and checks the fields, the
 * results and the marks for cut names. Both readers advance one shared stream, so a test must read
 * the count, where its text has one, before the entries. The cases cover good lists, numbers that
 * run into names, damaged fields and names longer than their buffers.
 */
#include "setup/install_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// An install list in memory, read as a stream.
class List {
 public:
  explicit List(const std::string& text)
      : text_(text), file_(fmemopen(text_.data(), text_.size(), "r"), &std::fclose) {}
  std::FILE* get() const { return file_.get(); }

 private:
  // Declared before file_ on purpose: the stream reads this string's own storage, so the string
  // must be built first and destroyed last.
  std::string text_;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
};

TEST(InstallListTest, ReadsTheCountAndEntriesAcrossAnyWhiteSpace) {
  // The separators mix CR LF, tabs, blank lines, a vertical tab and a form feed; a kind of -1 is a
  // valid value.
  const List list("3\r\nVYR.EX_ VYR.EXE 0 1 0\r\n\tINTRO.TX_\nINTRO.TXT\n\n-1   0 \v0\f\n  CTL3D.DL_ CTL3D.DLL 2 0 1");
  short count = 0;
  ASSERT_TRUE(ReadEntryCount(list.get(), &count));
  EXPECT_EQ(count, 3);
  struct Expected {
    const char* source;
    const char* dest;
    short kind, replace, win30;
  };
  for (const Expected& e : std::vector<Expected>{{"VYR.EX_", "VYR.EXE", 0, 1, 0},
                                                 {"INTRO.TX_", "INTRO.TXT", -1, 0, 0},
                                                 {"CTL3D.DL_", "CTL3D.DLL", 2, 0, 1}}) {
    ListEntry entry;
    ASSERT_TRUE(ReadListEntry(list.get(), &entry)) << e.source;
    EXPECT_STREQ(entry.sourceName, e.source);
    EXPECT_STREQ(entry.destName, e.dest);
    EXPECT_EQ(entry.destKind, e.kind);
    EXPECT_EQ(entry.replaceExisting, e.replace);
    EXPECT_EQ(entry.win30Only, e.win30);
    EXPECT_FALSE(entry.sourceTooLong || entry.destTooLong);
  }
  ListEntry entry;
  EXPECT_FALSE(ReadListEntry(list.get(), &entry)) << "nothing after the counted entries";
}

TEST(InstallListTest, NumbersEndWhereTheyStopBeingDigits) {
  // As "%d" reads: the rest of the token is the next field.
  const List list("1X.EXE Y.EXE +3 0 1");
  short count = 0;
  // The count stops at the X, which goes back to the stream and becomes the first letter of the
  // source name.
  ASSERT_TRUE(ReadEntryCount(list.get(), &count));
  EXPECT_EQ(count, 1);
  ListEntry entry;
  ASSERT_TRUE(ReadListEntry(list.get(), &entry));
  EXPECT_STREQ(entry.sourceName, "X.EXE");
  EXPECT_EQ(entry.destKind, 3);
}

TEST(InstallListTest, DamagedCounts) {
  // The twenty nines must be refused without overflowing: the reader holds its value at 32769 once
  // past 32768. "-1" is a readable number, refused only for its sign after it has been stored, so
  // count is not checked after a failure.
  for (const char* text : {"", "   \r\n", "three", "-1", "-", "32768", "99999999999999999999", "x3"}) {
    const List list(text);
    short count = 7;
    EXPECT_FALSE(ReadEntryCount(list.get(), &count)) << '"' << text << '"';
  }
  for (const auto& [text, expected] :
       std::vector<std::pair<const char*, short>>{{"0", 0}, {"32767", 32767}, {"007", 7}}) {
    const List list(text);
    short count = -1;
    EXPECT_TRUE(ReadEntryCount(list.get(), &count));
    EXPECT_EQ(count, expected);
  }
}

TEST(InstallListTest, DamagedEntries) {
  // The texts fail at different fields: a missing second name, missing numbers, a letter for a
  // number, a value beyond 16 bits and a sign without digits.
  for (const char* text :
       {"A.EX_", "A.EX_ A.EXE", "A.EX_ A.EXE 0 0", "A.EX_ A.EXE 0 x 0", "A.EX_ A.EXE 0 0 40000", "A.EX_ A.EXE - 0 0"}) {
    const List list(text);
    ListEntry entry;
    EXPECT_FALSE(ReadListEntry(list.get(), &entry)) << text;
  }
}

TEST(InstallListTest, LongNamesAreCutAndMarkedNeverStoredPastTheirBuffers) {
  const List list("ABCDEFGHIJKLMNO ABCDEFGHIJKLMNOP 0 0 0 SIXTEEN-CHARS-XY.EX_ B 0 0 0");
  ListEntry entry;
  ASSERT_TRUE(ReadListEntry(list.get(), &entry));
  EXPECT_STREQ(entry.sourceName, "ABCDEFGHIJKLMNO");
  EXPECT_FALSE(entry.sourceTooLong) << "15 characters fit";
  EXPECT_STREQ(entry.destName, "ABCDEFGHIJKLMNO");
  EXPECT_TRUE(entry.destTooLong);
  // Were the tail of the 20-character name left unread, "Y.EX_" would be taken as the destination
  // name instead of "B".
  ASSERT_TRUE(ReadListEntry(list.get(), &entry)) << "the long name is read past as a whole";
  EXPECT_STREQ(entry.sourceName, "SIXTEEN-CHARS-X");
  EXPECT_TRUE(entry.sourceTooLong);
  EXPECT_STREQ(entry.destName, "B");
}

}  // namespace
