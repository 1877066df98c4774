// Entries of the data file as records: each field read through the layout tables, texts
// decoded from the file's code page, dates and times checked.
#pragma once

#include "core/datafile/record_layout.h"
#include "core/dump/regional_settings.h"
#include "core/export/records.h"
#include "platform/host/code_page.h"

RecordDate DecodeDate(layout::StoredDate stored);
RecordTime DecodeTime(BYTE hour, BYTE minute);
std::string DecodeText(const BYTE* record, layout::TextField field, const CCodePage& codePage);

HeaderRecord DecodeHeader(const Block& block, bool accepted, const CCodePage& codePage);
// The texts of the task priorities, in UTF-8: made once for an export from the running
// application object's names.
class CPriorityTexts {
 public:
  explicit CPriorityTexts(const CCodePage& codePage);
  std::string_view Text(WORD priority) const;

 private:
  std::string m_texts[7];  // 50 to 55, then every other value
};

// A task entry into `task`, whose strings keep their room from one task to the next; its
// notes and the records around it are left empty. The rule's wording follows `settings`,
// as the dump's does.
// Without a start date the finish date is not set either, as the dump shows it: the
// finish bytes mean nothing then.
void DecodeTask(const BYTE* entry, const Origin& origin, const CCodePage& codePage, const CPriorityTexts& priorities,
                const RegionalSettings& settings, TaskRecord& task);
// Whether the start date, the finish date (when there is a start date), the fixed date
// of the rule '(', the time or the begin time of a task entry is stored as bytes that make
// no date or time: what DecodeTask would give as Invalid.
bool TaskHasUndecodableValue(const BYTE* entry);

// DecodeTask with what it needs for a whole export: the code page, the priorities' texts
// and one reading of the regional settings. Decode changes nothing of the decoder's, so
// that threads may share one where the code page allows it (CCodePage::Stateless).
class CTaskDecoder {
 public:
  explicit CTaskDecoder(const CCodePage& codePage)
      : m_codePage(codePage), m_priorities(codePage), m_settings(CurrentRegionalSettings()) {}
  void Decode(const BYTE* entry, const Origin& origin, TaskRecord& task) const {
    DecodeTask(entry, origin, m_codePage, m_priorities, m_settings, task);
  }
  const CCodePage& codePage() const { return m_codePage; }

 private:
  const CCodePage& m_codePage;
  CPriorityTexts m_priorities;
  RegionalSettings m_settings;
};

FolderRecord DecodeFolder(const BYTE* entry, const Origin& origin, const CCodePage& codePage);
TypeRecord DecodeType(const BYTE* entry, const Origin& origin, const CCodePage& codePage);
BlockedOutDateRecord DecodeBlockedOutDate(const BYTE* entry, const Origin& origin, const CCodePage& codePage);
ContactRecord DecodeContact(const BYTE* entry, const Origin& origin, const CCodePage& codePage);
CalendarRecord DecodeCalendar(const Block& block, const Origin& origin);
// The text bytes a Note block holds: its count, at most a payload.
std::string_view NoteText(const Block& block);
