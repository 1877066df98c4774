// The formatter of Task blocks: fourteen labelled lines for each of the two entries.
#include "core/datafile/record_layout.h"
#include "core/dump/record_formatters.h"
#include "core/dump/priority_text.h"
#include "core/dump/value_text.h"

using namespace layout;
using namespace layout::task_entry;

namespace {

// Writes 15 pieces, the heading and fourteen lines, in a fixed order that readers of the dump can
// count on. A field without a value still gets its label and line end.
void DumpTaskEntry(const BYTE* entry, bool deleted, const RegionalSettings& settings, CTextOutput& text) {
  WriteEntryHeading("Task", deleted, text);
  WriteFieldLine(text, "Title\t", Text(entry, title));
  WriteFieldLine(text, "Date\t", [&](CTextLine& line) {
    // The parameter bytes go in undecoded because their meaning depends on the code: a weekday, a
    // list ended by 255, or a word.
    AppendRecurrenceText(line, Get(entry, recurrenceCode), entry + kRecurrenceParameters,
                         ToDateValue(Get(entry, recurrenceDate)), settings);
  });
  WriteFieldLine(text, "Time\t", [&](CTextLine& line) {
    AppendTimeText(line, Get(entry, timeHour), Get(entry, timeMinute), settings);
  });
  // The stored word is printed as signed, so 0xFFFF gives -1.
  WriteFieldLine(text, "Duration\t",
                 [entry](CTextLine& line) { AppendNumberText(line, static_cast<short>(Get(entry, duration))); });
  const DWORD bits = Get(entry, flags);
  // The flag wins over the stored number: an entry with priority 53 and the flag set prints
  // "Automatic", not the name for 53.
  const WORD priorityValue = (bits & kAutoPriority) ? kAutomaticPriority : Get(entry, priority);
  WriteFieldLine(text, "Priority\t", PriorityText(priorityValue));
  WriteFieldLine(text, "Class ID\t",
                 [entry](CTextLine& line) { AppendNumberText(line, static_cast<short>(Get(entry, classId))); });
  // The flags' lines have two forms each, written whole.
  WriteEitherLine(text, bits & kAlarm, "Alarm\tOn\r\n", "Alarm\tOff\r\n");
  WriteEitherLine(text, bits & kRecurToNext, "Recur To Next Occurrence\tYes\r\n", "Recur To Next Occurrence\tNo\r\n");
  WriteEitherLine(text, bits & kSkipBlockedOut, "Skip Blocked Out Dates\tYes\r\n", "Skip Blocked Out Dates\tNo\r\n");

  // The finish date belongs to the start date: without a start date it is not shown,
  // whatever it holds.
  const StoredDate start = Get(entry, startDate);
  // Only the month marks a missing date. An all-zero date has month 0, counts as set and prints
  // 00/00/00.
  const bool started = start.month != kDateNotSet;
  WriteFieldLine(text, "Start Date\t", [&](CTextLine& line) {
    if (started) AppendDateText(line, ToDateValue(start), settings);
  });
  WriteFieldLine(text, "Finish Date\t", [&](CTextLine& line) {
    if (started) AppendDateText(line, ToDateValue(Get(entry, finishDate)), settings);
  });
  WriteFieldLine(text, "Begin Time\t", [&](CTextLine& line) {
    AppendTimeText(line, Get(entry, beginHour), Get(entry, beginMinute), settings);
  });
  // Unlike the two times, the end hour has no "not set" value: 255 prints as 243 PM on the
  // twelve-hour clock.
  WriteFieldLine(text, "End Hour\t", [&](CTextLine& line) { AppendHourText(line, Get(entry, endHour), settings); });
  WriteFieldLine(text, "Auto Priority Interval\t",
                 [entry](CTextLine& line) { AppendNumberText(line, Get(entry, autoPriorityInterval)); });
}

}  // namespace

void DumpTaskBlock(const Block& block, CTextOutput& text) {
  const bool deleted = IsDeleted(block);
  // One reading of the regional settings for the block's values.
  const RegionalSettings& settings = CurrentRegionalSettings();
  // Runs over the slots, not the block's count, so unused entries are printed too.
  for (UINT slot = 0; slot < kPerBlock; ++slot) DumpTaskEntry(block.Entry(slot, kSize), deleted, settings, text);
}
