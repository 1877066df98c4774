/*
 * Keeps one reading of the [intl] settings per thread and returns a reference to it. A call reads
 * the values again only if it is the thread's first or the watch on WIN.INI reports another
 * generation. A new reading overwrites the same object, so references handed out earlier in that
 * thread show the new values.
 */
#include "core/dump/regional_settings.h"

#include "platform/win/kernel/ansi.h"
#include "platform/win/kernel/profile.h"
#include "platform/win/kernel/profile_file.h"

namespace {

constexpr LPCSTR kIntl = "intl";
constexpr LPCSTR kSystemProfile = "WIN.INI";

void Read(RegionalSettings::Text& text, LPCSTR key, LPCSTR defaultValue) {
  text.length = GetProfileString(kIntl, key, defaultValue, text.text, sizeof text.text);
}

struct Snapshot {
  RegionalSettings settings;
  unsigned generation = 0;
  bool taken = false;
};

}  // namespace

const RegionalSettings& CurrentRegionalSettings() {
  thread_local Snapshot snapshot;
  thread_local const win::ProfileFileWatch watch(kSystemProfile);
  // Taken before the values are read, so a change during the reading leaves an older number stored
  // and causes another reading.
  const unsigned generation = watch.Generation();
  if (!snapshot.taken || snapshot.generation != generation) {
    RegionalSettings& s = snapshot.settings;
    Read(s.shortDate, "sShortDate", "mm/dd/yy");
    AnsiLower(s.shortDate.text);
    s.datePartCount = 0;
    const std::string_view pattern = s.shortDate.view();
    for (size_t at = 0; at < pattern.size();) {
      size_t run = 1;
      while (at + run < pattern.size() && pattern[at + run] == pattern[at]) ++run;
      // Text holds at most 15 characters, hence at most 15 runs, which fit the 16 places.
      s.dateParts[s.datePartCount++] = {pattern[at], static_cast<BYTE>(run)};
      at += run;
    }
    Read(s.am, "s1159", "AM");
    Read(s.pm, "s2359", "PM");
    Read(s.separator, "sTime", ":");
    s.twentyFourHourClock = GetProfileInt(kIntl, "iTime", 0) != 0;
    s.leadingZero = GetProfileInt(kIntl, "iTLZero", 0) != 0;
    snapshot.generation = generation;
    snapshot.taken = true;
  }
  return snapshot.settings;
}
