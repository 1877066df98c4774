// Entries of the data file as records: each field read through the layout tables, texts
// decoded from Windows-1252, dates and times checked.
#pragma once

#include "core/datafile/record_layout.h"
#include "core/dump/regional_settings.h"
#include "core/export/records.h"

RecordDate DecodeDate(layout::StoredDate stored);
RecordTime DecodeTime(BYTE hour, BYTE minute);
std::string DecodeText(const BYTE* record, layout::TextField field);

HeaderRecord DecodeHeader(const Block& block, bool accepted);
// The texts of the task priorities, in UTF-8: made once for an export from the running
// application object's names.
class CPriorityTexts {
 public:
  CPriorityTexts();
  std::string_view Text(WORD priority) const;

 private:
  std::string m_texts[7];  // 50 to 55, then every other value
};

// A task entry into `task`, whose strings keep their room from one task to the next; its
// notes and the records around it are left empty. The rule's wording follows `settings`,
// as the dump's does.
void DecodeTask(const BYTE* entry, const Origin& origin, const CPriorityTexts& priorities,
                const RegionalSettings& settings, TaskRecord& task);
FolderRecord DecodeFolder(const BYTE* entry, const Origin& origin);
TypeRecord DecodeType(const BYTE* entry, const Origin& origin);
BlockedOutDateRecord DecodeBlockedOutDate(const BYTE* entry, const Origin& origin);
ContactRecord DecodeContact(const BYTE* entry, const Origin& origin);
CalendarRecord DecodeCalendar(const Block& block, const Origin& origin);
// The text bytes a Note block holds: its count, at most a payload.
std::string_view NoteText(const Block& block);
