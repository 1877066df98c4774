// The records of a data file as the export formats take them: texts in UTF-8, dates,
// times and the date rule as values, each record with the place it came from.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/datafile/block.h"

struct Origin {
  DWORD block = 0;
  UINT slot = 0;
  bool reachable = true;  // taken by a chain of the compaction's walk
  bool deleted = false;   // from a block marked deleted
};

// A StoredDate: not set (month 55), a real calendar date, or bytes that make no date.
struct RecordDate {
  enum class State { NotSet, Valid, Invalid };
  State state = State::NotSet;
  BYTE month = 0;
  BYTE day = 0;
  WORD year = 0;
  bool valid() const { return state == State::Valid; }
};

// A stored time of day: not set (hour 255), "now" (hour 254), a time, or bytes that make
// no time.
struct RecordTime {
  enum class State { NotSet, Now, Valid, Invalid };
  State state = State::NotSet;
  BYTE hour = 0;
  BYTE minute = 0;
  bool valid() const { return state == State::Valid; }
};

// The date rule: the code and its parameters as stored, and the dump's wording of it.
struct Recurrence {
  BYTE code = 0;
  BYTE parameters[4] = {};
  RecordDate date;   // the fixed date of code '('
  std::string text;  // as the dump prints it
  // The list of codes '0', '1' and '9': the parameter bytes before the first 255.
  std::span<const BYTE> List() const {
    size_t count = 0;
    while (count < sizeof parameters && parameters[count] != 255) ++count;
    return {parameters, count};
  }
};

struct HeaderRecord {
  bool accepted = false;  // the compaction took block 0 as a header
  WORD kind = 0;
  std::string signature;
  WORD version = 0;
  WORD typesHead = 0, foldersHead = 0, blockCount = 0, contactsHead = 0, calendarsHead = 0, blockedHead = 0;
  std::vector<BYTE> record;  // the 46 bytes of the header record, as they are
};

struct TaskRecord {
  Origin origin;
  std::string uid;  // when the walk is asked for identifiers (record_uid.h)
  std::string title;
  Recurrence recurrence;
  RecordDate startDate, finishDate, extraDate;
  RecordTime time, beginTime;
  BYTE endHour = 0;
  short duration = 0;
  WORD priority = 0;  // as the dump takes it: 50 when the priority is automatic
  bool automaticPriority = false;
  std::string_view priorityClass;  // valid while the export runs
  short classId = 0;
  bool alarm = false, recurToNext = false, skipBlockedOut = false;
  BYTE autoPriorityInterval = 0;
  DWORD sequenceNumber = 0;
  WORD profileI = 0, profileH = 0;
  std::string notes;
  // From the records around it, valid while the record is handed on: the folder that
  // holds it and the type its class names.
  std::string_view folderTitle;
  std::string_view typeName;
};

struct FolderRecord {
  Origin origin;
  std::string title;
  short folderId = 0;
  bool fixed = false;  // one of the two fixed entries that open the folder list
};

struct TypeRecord {
  Origin origin;
  std::string title;
  short typeId = 0;
  short folderId = 0;
  std::string notes;
};

struct BlockedOutDateRecord {
  Origin origin;
  std::string uid;
  std::string title;
  RecordDate date;
};

struct CalendarRecord {
  Origin origin;
  WORD count = 0;
  std::vector<BYTE> payload;  // never interpreted
};

struct ContactRecord {
  Origin origin;
  std::string uid;
  std::string name, label, company, phone, fax, address, city, state, zip, extension;
  std::string notes;
};

// A Note block that no record's notes reach.
struct NoteRecord {
  Origin origin;
  WORD next = 0, prev = 0;
  std::string text;
};

// A block that holds no record of a kind this system reads, as its bytes.
struct RawRecord {
  Origin origin;
  WORD kind = 0;
  std::vector<BYTE> bytes;
};
