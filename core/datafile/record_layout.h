// Where the fields of each record lie: one table per record kind, offsets within the
// entry (or within the header record), as docs/data-file-format.md gives them. Every
// accessor stays inside its field, and every field inside its entry.
#pragma once

#include <cstring>
#include <string_view>

#include "core/datafile/block.h"

namespace layout {

struct ByteField {
  UINT offset;
};
struct WordField {
  UINT offset;
};
struct DwordField {
  UINT offset;
};
// NUL-terminated text; the width is the whole field, NUL included.
struct TextField {
  UINT offset;
  UINT width;
};
// A StoredDate: month byte, day byte, 16-bit year.
struct DateField {
  UINT offset;
};

inline BYTE Get(const BYTE* record, ByteField f) { return record[f.offset]; }
inline WORD Get(const BYTE* record, WordField f) { return ReadWord(record + f.offset); }
inline DWORD Get(const BYTE* record, DwordField f) { return ReadDword(record + f.offset); }
inline void Set(BYTE* record, WordField f, WORD value) { WriteWord(record + f.offset, value); }
inline void Set(BYTE* record, DwordField f, DWORD value) { WriteDword(record + f.offset, value); }

// The text of a field up to its NUL; a field with no NUL is taken up to its width.
inline std::string_view Text(const BYTE* record, TextField f) {
  const char* start = reinterpret_cast<const char*>(record + f.offset);
  const void* nul = std::memchr(start, 0, f.width);
  return {start, nul ? static_cast<size_t>(static_cast<const char*>(nul) - start) : f.width};
}

struct StoredDate {
  BYTE month;
  BYTE day;
  WORD year;
};
constexpr BYTE kDateNotSet = 55;  // a month of 55 ('7') marks a date that is not set

inline StoredDate Get(const BYTE* record, DateField f) {
  const BYTE* p = record + f.offset;
  return {p[0], p[1], ReadWord(p + 2)};
}

// The header record: the first 46 bytes of block 0's payload.
namespace header {
constexpr UINT kSize = 46;
constexpr char kMagic[4] = {'K', 'T', 'Z', '*'};
constexpr UINT kMagicOffset = 0;
constexpr WordField version{4};
constexpr WordField typesHead{6};
constexpr WordField foldersHead{8};
constexpr WordField blockCount{10};
constexpr WordField clearedWord12{12};
constexpr WordField contactsHead{14};
constexpr WordField calendarsHead{18};
constexpr WordField clearedWord26{26};
constexpr WordField blockedHead{28};
constexpr WordField addedWord40{40};
constexpr WordField addedWord42{42};
constexpr WordField addedWord44{44};
constexpr WORD kOldVersion = 114;
constexpr WORD kCurrentVersion = 115;
}  // namespace header

namespace folder_entry {
constexpr UINT kSize = 70;
constexpr UINT kPerBlock = 3;
constexpr WordField tasksHead{0};
constexpr TextField title{2, 21};
constexpr WordField folderMark{23};
constexpr WordField folderId{68};
constexpr WORD kOrdinaryMark = 202;
// The blocks of a rebuilt folder list of `entries` entries: full blocks, one block even
// for no entry.
constexpr size_t ListBlocks(size_t entries) { return entries == 0 ? 1 : (entries + kPerBlock - 1) / kPerBlock; }
}  // namespace folder_entry

namespace type_entry {
constexpr UINT kSize = 33;
constexpr UINT kPerBlock = 6;
constexpr TextField title{6, 21};
constexpr WordField notesHead{27};
constexpr WordField typeId{29};
constexpr WordField folderId{31};
}  // namespace type_entry

namespace task_entry {
constexpr UINT kSize = 114;
constexpr UINT kPerBlock = 2;
constexpr ByteField recurrenceCode{0};
constexpr UINT kRecurrenceParameters = 1;  // 4 bytes
constexpr DateField startDate{5};
constexpr ByteField autoPriorityInterval{9};
constexpr ByteField beginMinute{11};
constexpr ByteField beginHour{13};
constexpr ByteField endHour{14};
constexpr TextField title{15, 51};
constexpr DwordField flags{66};
constexpr WordField priority{70};
constexpr WordField classId{72};
constexpr WordField notesHead{74};
constexpr DateField recurrenceDate{80};
constexpr ByteField timeHour{84};
constexpr ByteField timeMinute{85};
constexpr WordField duration{86};
constexpr DateField finishDate{88};
constexpr DwordField sequenceNumber{98};
constexpr WordField profileI{102};
constexpr WordField profileH{104};
constexpr DateField extraDate{106};

constexpr DWORD kAutoPriority = 1;
constexpr DWORD kAlarm = 4;
constexpr DWORD kRecurToNext = 8;
constexpr DWORD kSkipBlockedOut = 32;
constexpr BYTE kTimeNotSet = 255;
}  // namespace task_entry

namespace contact_entry {
constexpr UINT kSize = 177;
constexpr UINT kPerBlock = 1;
constexpr TextField name{0, 26};
constexpr TextField contactLabel{26, 21};
constexpr TextField company{47, 26};
constexpr TextField phone{73, 16};
constexpr TextField fax{89, 16};
constexpr TextField address{105, 31};
constexpr TextField city{136, 16};
constexpr TextField state{152, 3};
constexpr TextField zip{155, 11};
constexpr WordField notesHead{166};
constexpr TextField extension{168, 9};
}  // namespace contact_entry

namespace blocked_entry {
constexpr UINT kSize = 25;
constexpr UINT kPerBlock = 9;
constexpr DateField date{0};
constexpr TextField title{4, 21};
}  // namespace blocked_entry

// Every table fits its entry, and every entry array its payload.
static_assert(folder_entry::folderId.offset + 2 <= folder_entry::kSize);
static_assert(type_entry::folderId.offset + 2 == type_entry::kSize);
static_assert(task_entry::extraDate.offset + 4 + 4 == task_entry::kSize);
static_assert(contact_entry::extension.offset + contact_entry::extension.width == contact_entry::kSize);
static_assert(blocked_entry::title.offset + blocked_entry::title.width == blocked_entry::kSize);
static_assert(folder_entry::kSize * folder_entry::kPerBlock <= kPayloadSize);
static_assert(type_entry::kSize * type_entry::kPerBlock <= kPayloadSize);
static_assert(task_entry::kSize * task_entry::kPerBlock <= kPayloadSize);
static_assert(contact_entry::kSize * contact_entry::kPerBlock <= kPayloadSize);
static_assert(blocked_entry::kSize * blocked_entry::kPerBlock <= kPayloadSize);
static_assert(header::kSize <= kPayloadSize);

}  // namespace layout
