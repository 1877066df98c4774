// The regional settings the value texts follow, from WIN.INI [intl].
#pragma once

#include <string_view>

#include "platform/win/kernel/win_types.h"

// One reading of the settings. The texts are at most 15 characters, as the platform's own
// settings dialog keeps them; a longer value is cut there.
struct RegionalSettings {
  struct Text {
    char text[16] = {};
    int length = 0;
    std::string_view view() const { return {text, static_cast<size_t>(length)}; }
  };

  Text shortDate;  // "sShortDate" in lower case: the letters d, m and y in any case mean the same
  // The short-date format as runs of one character: "mm/dd/yy" is m 2, / 1, d 2, / 1, y 2.
  struct DatePart {
    char letter;
    BYTE run;
  };
  DatePart dateParts[sizeof(Text::text)] = {};
  int datePartCount = 0;
  Text am;                           // "s1159"
  Text pm;                           // "s2359"
  Text separator;                    // "sTime"; only its first character separates
  bool twentyFourHourClock = false;  // "iTime" nonzero
  bool leadingZero = false;          // "iTLZero" nonzero
};

// The settings as WIN.INI holds them now: read again through the profile functions
// whenever the profile layer reports that the file may have changed, so a change shows in
// every value composed once it is a millisecond old.
const RegionalSettings& CurrentRegionalSettings();
