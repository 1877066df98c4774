#include "core/dump/value_text.h"

#include <ctime>

void AppendNumberText(CTextLine& line, short value) { line.AppendNumber(value); }

void AppendDateText(CTextLine& line, DateValue date, const RegionalSettings& settings) {
  if (date.month == layout::kDateNotSet) return;
  for (int i = 0; i < settings.datePartCount; ++i) {
    const RegionalSettings::DatePart part = settings.dateParts[i];
    switch (part.letter) {
      case 'd': line.AppendNumber(date.day, part.run == 1 ? 1 : 2); break;
      case 'm': line.AppendNumber(date.month, part.run == 1 ? 1 : 2); break;
      case 'y':
        if (part.run == 2) {
          line.AppendNumber(date.year % 100, 2);
        } else {
          line.AppendNumber(date.year);
        }
        break;
      default: line.Append(part.letter, part.run); break;
    }
  }
}

namespace {

struct TimeOfDay {
  BYTE hour;
  BYTE minute;
};

// The local time of day now. Turning a time into local time is costly and a dump asks for
// it thousands of times a second, so the answer for the current second is kept.
TimeOfDay Now() {
  thread_local std::time_t known = -1;
  thread_local TimeOfDay knownTime{};
  const std::time_t now = std::time(nullptr);
  if (now != known) {
    std::tm local{};
    localtime_r(&now, &local);
    knownTime = {static_cast<BYTE>(local.tm_hour), static_cast<BYTE>(local.tm_min)};
    known = now;
  }
  return knownTime;
}

}  // namespace

void AppendTimeText(CTextLine& line, BYTE hour, BYTE minute, const RegionalSettings& settings) {
  if (hour == kHourNow) {
    const TimeOfDay now = Now();
    hour = now.hour;
    minute = now.minute;
  }
  if (hour == layout::task_entry::kTimeNotSet) return;

  std::string_view designator = settings.pm.view();
  if (!settings.twentyFourHourClock) {
    if (hour > 12) {
      hour = static_cast<BYTE>(hour - 12);
    } else if (hour == 0) {
      hour = 12;
      designator = settings.am.view();
    } else if (hour < 12) {
      designator = settings.am.view();
    }
  }

  line.AppendNumber(hour, settings.leadingZero ? 2 : 1);
  // Only the first character of "sTime" separates; a key present but empty leaves the
  // minute directly after the hour.
  if (settings.separator.length > 0) line.Append(settings.separator.text[0]);
  line.AppendNumber(minute, 2);
  if (!designator.empty()) line.Append(' ').Append(designator);
}

void AppendHourText(CTextLine& line, short hour, const RegionalSettings& settings) {
  if (settings.twentyFourHourClock) {
    AppendNumberText(line, hour);
    return;
  }
  std::string_view designator = settings.am.view();
  if (hour > 12) {
    hour = static_cast<short>(hour - 12);
    designator = settings.pm.view();
  } else if (hour == 0) {
    hour = 12;
  } else if (hour == 12) {
    designator = settings.pm.view();
  }
  AppendNumberText(line, hour);
  line.Append(' ').Append(designator);
}
