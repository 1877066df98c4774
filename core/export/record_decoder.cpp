/*
 * Turns the fixed-layout bytes of the data file's entries into records of numbers, states and
 * UTF-8 texts. The decoders read fields through the layout tables and pass dates and times through
 * Date and DecodeTime, which mark a bad value by its state instead of failing, so an entry with a
 * bad date still yields a record. TaskHasUndecodableValue applies the same two checks without
 * building a record. Tasks also need a CPriorityTexts, made beforehand, for the wording of their
 * priority.
 */
#include "core/export/record_decoder.h"

#include <cstring>

#include "core/dump/priority_text.h"
#include "core/dump/value_text.h"

using namespace layout;

namespace {

bool LeapYear(WORD year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, as it indexes the table. February has 29 days in 2000, which 400
// divides, but 28 in 1900.
BYTE DaysInMonth(BYTE month, WORD year) {
  static constexpr BYTE kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && LeapYear(year) ? 29 : kDays[month - 1];
}

RecordDate Date(StoredDate stored) {
  RecordDate date;
  date.month = stored.month;
  date.day = stored.day;
  date.year = stored.year;
  // Tested before the ranges, so that an unset date does not come out as Invalid; its day and year
  // are still passed on as stored.
  if (stored.month == kDateNotSet) return date;
  // The month's range is tested before DaysInMonth is called, since month 0 would read ahead of
  // its table. 29 February is Valid in 2024 and Invalid in 2023.
  const bool valid = stored.month >= 1 && stored.month <= 12 && stored.year >= 1 && stored.year <= 9999 &&
                     stored.day >= 1 && stored.day <= DaysInMonth(stored.month, stored.year);
  date.state = valid ? RecordDate::State::Valid : RecordDate::State::Invalid;
  return date;
}

}  // namespace

RecordDate DecodeDate(StoredDate stored) { return Date(stored); }

RecordTime DecodeTime(BYTE hour, BYTE minute) {
  RecordTime time;
  time.hour = hour;
  time.minute = minute;
  // The two special hours are recognised before the range check, whatever the minute holds. Among
  // the other hours, 23:59 is Valid and 23:60 Invalid.
  if (hour == task_entry::kTimeNotSet) return time;
  if (hour == kHourNow) {
    time.state = RecordTime::State::Now;
  } else {
    time.state = hour <= 23 && minute <= 59 ? RecordTime::State::Valid : RecordTime::State::Invalid;
  }
  return time;
}

std::string DecodeText(const BYTE* record, TextField field, const CCodePage& codePage) {
  return codePage.Utf8(Text(record, field));
}

HeaderRecord DecodeHeader(const Block& block, bool accepted, const CCodePage& codePage) {
  const BYTE* record = block.Payload();
  HeaderRecord h;
  h.accepted = accepted;
  h.kind = block.Kind();
  // The view takes its length from kMagic, so no terminator is looked for in the stored bytes.
  h.signature = codePage.Utf8(std::string_view(reinterpret_cast<const char*>(record), sizeof header::kMagic));
  h.version = Get(record, header::version);
  h.typesHead = Get(record, header::typesHead);
  h.foldersHead = Get(record, header::foldersHead);
  h.blockCount = Get(record, header::blockCount);
  h.contactsHead = Get(record, header::contactsHead);
  h.calendarsHead = Get(record, header::calendarsHead);
  h.blockedHead = Get(record, header::blockedHead);
  // A copy of the raw header bytes, which the record keeps independently of the block.
  h.record.assign(record, record + header::kSize);
  return h;
}

CPriorityTexts::CPriorityTexts(const CCodePage& codePage) {
  // Slots 0 to 5 hold the texts of kAutomaticPriority and the five values after it; slot 6 holds
  // that of priority 0, which Text gives for every value outside those six.
  for (WORD p = 0; p < 6; ++p) m_texts[p] = codePage.Utf8(PriorityText(static_cast<WORD>(kAutomaticPriority + p)));
  m_texts[6] = codePage.Utf8(PriorityText(0));
}

std::string_view CPriorityTexts::Text(WORD priority) const {
  // The difference wraps around in a WORD, so one comparison covers both ends: counting from 50,
  // priority 52 gives slot 2, while 49 gives 65535 and 56 gives 6, both answered from slot 6. The
  // view returned points into m_texts and must not outlive this object.
  const WORD index = static_cast<WORD>(priority - kAutomaticPriority);
  return m_texts[index < 6 ? index : 6];
}

void DecodeTask(const BYTE* entry, const Origin& origin, const CCodePage& codePage, const CPriorityTexts& priorities,
                const RegionalSettings& settings, TaskRecord& t) {
  t.origin = origin;
  // The record may still hold the previous task, and AppendUtf8 adds to what is there, so each
  // text is cleared first; clearing instead of assigning a new string keeps its room.
  t.title.clear();
  codePage.AppendUtf8(t.title, Text(entry, task_entry::title));
  t.recurrence.code = Get(entry, task_entry::recurrenceCode);
  std::memcpy(t.recurrence.parameters, entry + task_entry::kRecurrenceParameters, sizeof t.recurrence.parameters);
  const StoredDate fixed = Get(entry, task_entry::recurrenceDate);
  t.recurrence.date = Date(fixed);
  CTextLine text;
  // The rule's wording is composed first and converted as a whole. It is made from the stored
  // date, even where t.recurrence.date came out Invalid.
  AppendRecurrenceText(text, t.recurrence.code, t.recurrence.parameters, ToDateValue(fixed), settings);
  t.recurrence.text.clear();
  codePage.AppendUtf8(t.recurrence.text, text.view());
  t.startDate = Date(Get(entry, task_entry::startDate));
  t.finishDate = t.startDate.state == RecordDate::State::NotSet ? RecordDate{} : Date(Get(entry, task_entry::finishDate));
  t.extraDate = Date(Get(entry, task_entry::extraDate));
  t.time = DecodeTime(Get(entry, task_entry::timeHour), Get(entry, task_entry::timeMinute));
  t.beginTime = DecodeTime(Get(entry, task_entry::beginHour), Get(entry, task_entry::beginMinute));
  t.endHour = Get(entry, task_entry::endHour);
  // Read as signed: a stored 0xFFFF becomes -1.
  t.duration = static_cast<short>(Get(entry, task_entry::duration));
  const DWORD flags = Get(entry, task_entry::flags);
  t.automaticPriority = (flags & task_entry::kAutoPriority) != 0;
  // The flag overrides the stored priority, and the wording is looked up from the result, so that
  // number and text agree.
  t.priority = t.automaticPriority ? kAutomaticPriority : Get(entry, task_entry::priority);
  t.priorityClass = priorities.Text(t.priority);
  t.classId = static_cast<short>(Get(entry, task_entry::classId));
  t.alarm = (flags & task_entry::kAlarm) != 0;
  t.recurToNext = (flags & task_entry::kRecurToNext) != 0;
  t.skipBlockedOut = (flags & task_entry::kSkipBlockedOut) != 0;
  t.autoPriorityInterval = Get(entry, task_entry::autoPriorityInterval);
  t.sequenceNumber = Get(entry, task_entry::sequenceNumber);
  t.profileI = Get(entry, task_entry::profileI);
  t.profileH = Get(entry, task_entry::profileH);
  // Emptied so that nothing of the previous task remains when the record is used again.
  t.notes.clear();
  t.folderTitle = {};
  t.typeName = {};
}

// Its conditions follow DecodeTask's, so a change to how that function treats these fields belongs
// here too.
bool TaskHasUndecodableValue(const BYTE* entry) {
  constexpr RecordDate::State kNoDate = RecordDate::State::Invalid;
  constexpr RecordTime::State kNoTime = RecordTime::State::Invalid;
  const RecordDate start = Date(Get(entry, task_entry::startDate));
  if (start.state == kNoDate) return true;
  if (start.state != RecordDate::State::NotSet && Date(Get(entry, task_entry::finishDate)).state == kNoDate) {
    return true;
  }
  // The fixed date counts under the rule '(' alone; with another code DecodeTask may give
  // recurrence.date as Invalid while this function returns false.
  if (Get(entry, task_entry::recurrenceCode) == '(' && Date(Get(entry, task_entry::recurrenceDate)).state == kNoDate) {
    return true;
  }
  return DecodeTime(Get(entry, task_entry::timeHour), Get(entry, task_entry::timeMinute)).state == kNoTime ||
         DecodeTime(Get(entry, task_entry::beginHour), Get(entry, task_entry::beginMinute)).state == kNoTime;
}

FolderRecord DecodeFolder(const BYTE* entry, const Origin& origin, const CCodePage& codePage) {
  FolderRecord f;
  f.origin = origin;
  f.title = DecodeText(entry, folder_entry::title, codePage);
  // Converted to short as in DecodeType, so that a folder's id reads the same in both records.
  f.folderId = static_cast<short>(Get(entry, folder_entry::folderId));
  return f;
}

TypeRecord DecodeType(const BYTE* entry, const Origin& origin, const CCodePage& codePage) {
  TypeRecord t;
  t.origin = origin;
  t.title = DecodeText(entry, type_entry::title, codePage);
  t.typeId = static_cast<short>(Get(entry, type_entry::typeId));
  t.folderId = static_cast<short>(Get(entry, type_entry::folderId));
  return t;
}

BlockedOutDateRecord DecodeBlockedOutDate(const BYTE* entry, const Origin& origin, const CCodePage& codePage) {
  BlockedOutDateRecord b;
  b.origin = origin;
  b.title = DecodeText(entry, blocked_entry::title, codePage);
  b.date = DecodeDate(Get(entry, blocked_entry::date));
  return b;
}

ContactRecord DecodeContact(const BYTE* entry, const Origin& origin, const CCodePage& codePage) {
  ContactRecord c;
  c.origin = origin;
  c.name = DecodeText(entry, contact_entry::name, codePage);
  c.label = DecodeText(entry, contact_entry::contactLabel, codePage);
  c.company = DecodeText(entry, contact_entry::company, codePage);
  c.phone = DecodeText(entry, contact_entry::phone, codePage);
  c.fax = DecodeText(entry, contact_entry::fax, codePage);
  c.address = DecodeText(entry, contact_entry::address, codePage);
  c.city = DecodeText(entry, contact_entry::city, codePage);
  c.state = DecodeText(entry, contact_entry::state, codePage);
  c.zip = DecodeText(entry, contact_entry::zip, codePage);
  c.extension = DecodeText(entry, contact_entry::extension, codePage);
  return c;
}

// The whole payload is copied whatever the count says, and the count is kept as stored, so it may
// exceed the payload's size.
CalendarRecord DecodeCalendar(const Block& block, const Origin& origin) {
  CalendarRecord c;
  c.origin = origin;
  c.count = block.Count();
  c.payload.assign(block.Payload(), block.Payload() + kPayloadSize);
  return c;
}

// The bytes are still in the file's code page, and the view points into the block's payload, so it
// is valid only as long as that is. The limit keeps a count larger than the payload from reading
// past its end.
std::string_view NoteText(const Block& block) {
  const UINT count = block.Count() < kPayloadSize ? block.Count() : kPayloadSize;
  return {reinterpret_cast<const char*>(block.Payload()), count};
}
