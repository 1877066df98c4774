/*
 * Turns numbers, dates and times into text by the "intl" settings of the profile. Each Append
 * function composes into the caller's line, and its CString counterpart runs it on a line of its
 * own, so both give the same text. The settings are asked for again at each call; none is kept
 * here.
 */
#include "dump/value_text.h"

#include <ctime>

#include "platform/win/kernel/ansi.h"
#include "platform/win/kernel/profile.h"

namespace {

constexpr LPCSTR kIntl = "intl";

// The regional texts are at most 15 characters, as the platform's own settings dialog
// keeps them; a longer value is cut there.
struct RegionalText {
  char text[16];
  int length;

  // GetProfileString returns the number of characters stored without the terminator, so view()
  // ends at the last character.
  RegionalText(LPCSTR key, LPCSTR defaultValue)
      : length(GetProfileString(kIntl, key, defaultValue, text, sizeof text)) {}
  std::string_view view() const { return {text, static_cast<size_t>(length)}; }
};

struct Designators {
  RegionalText am{"s1159", "AM"};
  RegionalText pm{"s2359", "PM"};
};

bool TwentyFourHourClock() { return GetProfileInt(kIntl, "iTime", 0) != 0; }

}  // namespace

void AppendNumberText(CTextLine& line, short value) { line.AppendNumber(value); }

CString NumberText(short value) {
  CTextLine line;
  AppendNumberText(line, value);
  return CString(line.view());
}

void AppendDateText(CTextLine& line, DateValue date) {
  if (date.month == layout::kDateNotSet) return;
  RegionalText format("sShortDate", "mm/dd/yy");
  // Lower case lets one switch serve "MM/DD/YY" as well. The loop then takes one run of equal
  // letters at a time: 12 April 1996 is "04/12/96" by "mm/dd/yy" and "4/12/1996" by "m/d/yyyy".
  AnsiLower(format.text);
  const std::string_view pattern = format.view();
  for (size_t at = 0; at < pattern.size();) {
    const char c = pattern[at];
    size_t run = 1;
    while (at + run < pattern.size() && pattern[at + run] == c) ++run;
    switch (c) {
      case 'd': line.AppendNumber(date.day, run == 1 ? 1 : 2); break;
      case 'm': line.AppendNumber(date.month, run == 1 ? 1 : 2); break;
      case 'y':
        if (run == 2) {
          line.AppendNumber(date.year % 100, 2);
        } else {
          line.AppendNumber(date.year);
        }
        break;
      default: line.Append(c, run); break;
    }
    at += run;
  }
}

CString DateText(DateValue date) {
  CTextLine line;
  AppendDateText(line, date);
  return CString(line.view());
}

void AppendTimeText(CTextLine& line, BYTE hour, BYTE minute) {
  if (hour == kHourNow) {
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    hour = static_cast<BYTE>(local.tm_hour);
    minute = static_cast<BYTE>(local.tm_min);
  }
  if (hour == layout::task_entry::kTimeNotSet) return;

  const Designators designators;
  const bool leadingZero = GetProfileInt(kIntl, "iTLZero", 0) != 0;
  // Only the first character of "sTime" separates; a key present but empty leaves the
  // minute directly after the hour.
  const RegionalText separator("sTime", ":");
  // The PM text is the starting choice: it stays for the hours from 12 on and, whatever the hour,
  // on a 24-hour clock. On a 12-hour clock 0:05 becomes 12:05 with the AM text, and 13:05 becomes
  // 1:05 with PM.
  std::string_view designator = designators.pm.view();
  if (!TwentyFourHourClock()) {
    if (hour > 12) {
      hour = static_cast<BYTE>(hour - 12);
    } else if (hour == 0) {
      hour = 12;
      designator = designators.am.view();
    } else if (hour < 12) {
      designator = designators.am.view();
    }
  }

  line.AppendNumber(hour, leadingZero ? 2 : 1);
  line.Append(separator.view().substr(0, 1));
  line.AppendNumber(minute, 2);
  if (!designator.empty()) line.Append(' ').Append(designator);
}

CString TimeText(BYTE hour, BYTE minute) {
  CTextLine line;
  AppendTimeText(line, hour, minute);
  return CString(line.view());
}

void AppendHourText(CTextLine& line, short hour) {
  const Designators designators;
  // A 24-hour clock gives the bare hour here, without the designator that AppendTimeText adds even
  // then.
  if (TwentyFourHourClock()) {
    AppendNumberText(line, hour);
    return;
  }
  std::string_view designator = designators.am.view();
  if (hour > 12) {
    hour = static_cast<short>(hour - 12);
    designator = designators.pm.view();
  } else if (hour == 0) {
    hour = 12;
  } else if (hour == 12) {
    designator = designators.pm.view();
  }
  AppendNumberText(line, hour);
  line.Append(' ').Append(designator);
}

CString HourText(short hour) {
  CTextLine line;
  AppendHourText(line, hour);
  return CString(line.view());
}
