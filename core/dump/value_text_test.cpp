// The value texts: numbers, dates, times, hours and date rules, under the default regional
// settings and under settings written to the prefix's WIN.INI.
#include "core/dump/value_text.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

using testing_support::ScratchDir;

namespace {

class ValueTextTest : public ::testing::Test {
 protected:
  // `keys` are the lines of section [intl]; an empty text leaves WIN.INI without them.
  void Intl(const std::string& keys) const {
    scratch.WriteWindowsFile("WIN.INI", "[windows]\r\nload=\r\n\r\n[intl]\r\n" + keys);
  }

  ScratchDir scratch;
};

// Each value text composed into a line of its own.
template <typename Append>
std::string Composed(Append append) {
  CTextLine line;
  append(line);
  return std::string(line.view());
}
std::string NumberText(short value) {
  return Composed([&](CTextLine& line) { AppendNumberText(line, value); });
}
std::string DateText(DateValue date) {
  return Composed([&](CTextLine& line) { AppendDateText(line, date); });
}
std::string TimeText(BYTE hour, BYTE minute) {
  return Composed([&](CTextLine& line) { AppendTimeText(line, hour, minute); });
}
std::string HourText(short hour) {
  return Composed([&](CTextLine& line) { AppendHourText(line, hour); });
}
std::string RecurrenceText(BYTE code, const BYTE* parameters, DateValue date) {
  return Composed([&](CTextLine& line) { AppendRecurrenceText(line, code, parameters, date); });
}
std::string Text(const std::string& text) { return text; }

TEST(NumberTextTest, SignedDecimalWithoutPadding) {
  EXPECT_EQ(Text(NumberText(0)), "0");
  EXPECT_EQ(Text(NumberText(7)), "7");
  EXPECT_EQ(Text(NumberText(static_cast<short>(65535))), "-1");
  EXPECT_EQ(Text(NumberText(32767)), "32767");
  EXPECT_EQ(Text(NumberText(-32768)), "-32768");
}

TEST_F(ValueTextTest, DateFollowsTheShortDateFormat) {
  struct Case {
    std::string keys;
    DateValue date;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"", {25, 12, 1996}, "12/25/96"},
      {"", {5, 3, 2005}, "03/05/05"},
      {"", {1, 1, 2000}, "01/01/00"},
      {"sShortDate=d.M.yyyy\r\n", {5, 3, 1996}, "5.3.1996"},
      {"sShortDate=YYYY-MM-DD\r\n", {5, 3, 1996}, "1996-03-05"},
      // Three or more letters still give two digits; a lone y, or three, the whole year.
      {"sShortDate=ddd mmmm y\r\n", {5, 3, 1996}, "05 03 1996"},
      {"sShortDate=yyy\r\n", {5, 3, 1996}, "1996"},
      // Every d, m and y is a field, wherever it stands; other characters are copied.
      {"sShortDate=day: d\r\n", {5, 3, 1996}, "5a1996: 5"},
      {"sShortDate=dd//mm\r\n", {5, 3, 1996}, "05//03"},
      // At most 15 characters of the format are read.
      {"sShortDate=dd/mm/yyyy/dd/mm/yy\r\n", {5, 3, 1996}, "05/03/1996/05/3"},
      // Damaged dates print as stored.
      {"", {0, 0, 0}, "00/00/00"},
      {"sShortDate=d/m/yyyy\r\n", {200, 13, 65535}, "200/13/65535"},
      {"", {25, 55, 1996}, ""},
      {"sShortDate=yyyy\r\n", {0, 55, 0}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys + " -> " + c.expected);
    Intl(c.keys);
    EXPECT_EQ(Text(DateText(c.date)), c.expected);
  }
}

TEST_F(ValueTextTest, TimeFollowsTheClockSettings) {
  struct Case {
    std::string keys;
    BYTE hour;
    BYTE minute;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"", 0, 5, "12:05 AM"},
      {"", 9, 30, "9:30 AM"},
      {"", 12, 0, "12:00 PM"},
      {"", 13, 30, "1:30 PM"},
      {"", 23, 59, "11:59 PM"},
      {"", 255, 30, ""},
      // Out-of-range bytes print as stored; an hour above 12 still loses 12.
      {"", 30, 75, "18:75 PM"},
      {"iTLZero=1\r\n", 9, 5, "09:05 AM"},
      // A 24-hour clock keeps the hour and still carries the "s2359" text.
      {"iTime=1\r\n", 14, 5, "14:05 PM"},
      {"iTime=1\r\n", 0, 0, "0:00 PM"},
      {"iTime=1\r\niTLZero=1\r\ns2359=\r\n", 9, 7, "09:07"},
      {"s1159=vorm.\r\ns2359=nachm.\r\n", 9, 30, "9:30 vorm."},
      {"s1159=\r\n", 9, 30, "9:30"},
      {"sTime=.\r\n", 13, 30, "1.30 PM"},
      {"sTime=h:\r\n", 13, 30, "1h30 PM"},
      // Present but empty: the minute follows the hour directly.
      {"sTime=\r\n", 13, 30, "130 PM"},
      // Designators of more than 15 characters are cut to 15.
      {"s2359=abcdefghijklmnopq\r\n", 13, 0, "1:00 abcdefghijklmno"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys + " -> " + c.expected);
    Intl(c.keys);
    EXPECT_EQ(Text(TimeText(c.hour, c.minute)), c.expected);
  }
}

TEST_F(ValueTextTest, Hour254IsTheTimeOfDay) {
  Intl("iTime=1\r\niTLZero=1\r\ns2359=\r\n");
  auto now = [] {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", local.tm_hour, local.tm_min);
    return std::string(text);
  };
  const std::string before = now();
  const std::string printed = Text(TimeText(254, 99));
  const std::string after = now();
  EXPECT_TRUE(printed == before || printed == after) << printed;
}

TEST_F(ValueTextTest, HourFollowsTheClockSettings) {
  struct Case {
    std::string keys;
    short hour;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"", 0, "12 AM"},
      {"", 1, "1 AM"},
      {"", 12, "12 PM"},
      {"", 17, "5 PM"},
      {"", 255, "243 PM"},
      {"", -1, "-1 AM"},
      // Never padded, and no designator at all on a 24-hour clock.
      {"iTLZero=1\r\n", 9, "9 AM"},
      {"iTime=1\r\n", 14, "14"},
      {"iTime=1\r\n", 0, "0"},
      // The space stays even when the designator is empty.
      {"s1159=\r\n", 3, "3 "},
      {"s2359=p.m.\r\n", 20, "8 p.m."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys + " -> " + c.expected);
    Intl(c.keys);
    EXPECT_EQ(Text(HourText(c.hour)), c.expected);
  }
}

// Nothing is remembered between two values: each sees WIN.INI as it is now.
TEST_F(ValueTextTest, ChangedSettingsShowInTheNextValue) {
  Intl("sShortDate=dd.mm.yyyy\r\niTime=1\r\n");
  EXPECT_EQ(Text(DateText({5, 3, 1996})), "05.03.1996");
  EXPECT_EQ(Text(HourText(14)), "14");
  Intl("sShortDate=m/d/yy\r\niTime=0\r\n");
  EXPECT_EQ(Text(DateText({5, 3, 1996})), "3/5/96");
  EXPECT_EQ(Text(HourText(14)), "2 PM");
  scratch.WriteWindowsFile("WIN.INI", "");
  EXPECT_EQ(Text(DateText({5, 3, 1996})), "03/05/96");
}

TEST_F(ValueTextTest, RecurrenceWordsTheDateRule) {
  struct Case {
    BYTE code;
    std::vector<BYTE> parameters;
    std::string expected;
  };
  const DateValue christmas{25, 12, 1996};
  const std::vector<Case> cases = {
      {0, {0, 0, 0, 0}, ""},
      {'(' - 1, {0, 0, 0, 0}, ""},
      {'9' + 1, {0, 0, 0, 0}, ""},
      {'A', {0, 0, 0, 0}, ""},
      {'7', {0, 0, 0, 0}, ""},
      {'(', {1, 2, 3, 4}, "12/25/96"},
      {')', {0, 0, 0, 0}, "Weekdays"},
      {'*', {0, 0, 0, 0}, "Daily"},
      {'3', {0, 0, 0, 0}, "BiMonthly"},
      {'4', {0, 0, 0, 0}, "Quarterly"},
      {'5', {0, 0, 0, 0}, "Semi-Annually"},
      {'6', {0, 0, 0, 0}, "Annually"},
      {'8', {0, 0, 0, 0}, "<Chained>"},
      {'+', {0, 0, 0, 0}, "First Sunday"},
      {',', {1, 0, 0, 0}, "Second Monday"},
      {'-', {3, 0, 0, 0}, "Third Wednesday"},
      {'.', {4, 0, 0, 0}, "Fourth Thursday"},
      {'/', {6, 0, 0, 0}, "Fifth Saturday"},
      // A day beyond the week is printed as its number.
      {'+', {7, 0, 0, 0}, "First 7"},
      {'/', {255, 0, 0, 0}, "Fifth 255"},
      {'0', {1, 15, 255, 9}, "On 1, 15"},
      {'0', {1, 60, 255, 0}, "On 1, 31"},
      {'0', {1, 2, 3, 60}, "On 1, 2, 3, 31"},
      {'0', {255, 1, 2, 3}, "On "},
      {'1', {1, 3, 5, 255}, "Each Mon, Wed, Fri"},
      {'1', {0, 1, 2, 3}, "Each Sun, Mon, Tue, Wed"},
      {'1', {6, 7, 200, 255}, "Each Sat, 7, 200"},
      {'9', {2, 4, 255, 255}, "Other Tue, Thu"},
      {'9', {255, 255, 255, 255}, "Other "},
      {'2', {60, 0, 0, 0}, "Every 31"},
      {'2', {7, 1, 0, 0}, "Every 263"},
      {'2', {255, 255, 0, 0}, "Every -1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, static_cast<char>(c.code)) + " -> " + c.expected);
    EXPECT_EQ(Text(RecurrenceText(c.code, c.parameters.data(), christmas)), c.expected);
  }
  const BYTE none[4] = {};
  EXPECT_EQ(Text(RecurrenceText('(', none, {25, 55, 1996})), "");
}

TEST_F(ValueTextTest, RecurrenceDateFollowsTheShortDateFormat) {
  Intl("sShortDate=d.m.yyyy\r\n");
  const BYTE none[4] = {};
  EXPECT_EQ(Text(RecurrenceText('(', none, {25, 12, 1996})), "25.12.1996");
}

}  // namespace
