// The value texts of the dump: stored dates, times, hours, numbers and date rules as the
// user reads them, in the regional formats of WIN.INI [intl].
//
// Each text is appended to a line under construction. The texts that follow the regional
// settings take one reading of them; by default the current one, so that a change to
// WIN.INI shows in every value composed once it is a millisecond old. A formatter takes one
// reading for all the values of a block.
#pragma once

#include "core/datafile/record_layout.h"
#include "core/dump/regional_settings.h"
#include "core/text/text_line.h"

// A date as the value texts take it; records store month first, so callers reorder.
struct DateValue {
  BYTE day;
  BYTE month;
  WORD year;
};

inline DateValue ToDateValue(layout::StoredDate stored) { return {stored.day, stored.month, stored.year}; }

// An hour of 254 in a stored time stands for the time of day at which it is printed.
constexpr BYTE kHourNow = 254;

// Signed decimal, no padding: -32768 to 32767.
void AppendNumberText(CTextLine& line, short value);

// The date in the "sShortDate" format; empty for a month of 55 (not set).
void AppendDateText(CTextLine& line, DateValue date, const RegionalSettings& settings = CurrentRegionalSettings());

// Hour and minute with the regional separator, clock and designators; empty for hour 255,
// the current time of day for hour 254.
void AppendTimeText(CTextLine& line, BYTE hour, BYTE minute,
                    const RegionalSettings& settings = CurrentRegionalSettings());

// A whole hour: the number alone on a 24-hour clock, else the number, a space and the
// designator (the space even when the designator is empty).
void AppendHourText(CTextLine& line, short hour, const RegionalSettings& settings = CurrentRegionalSettings());

// A task's date rule: its code, the four parameter bytes that follow it, and the fixed
// date that code '(' stands for.
void AppendRecurrenceText(CTextLine& line, BYTE code, const BYTE* parameters, DateValue recurrenceDate,
                          const RegionalSettings& settings = CurrentRegionalSettings());
