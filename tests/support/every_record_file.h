// A data file that holds one of everything the export decodes: a task with each
// recurrence code, a contact with every field, notes over several blocks, texts with
// bytes above 0x7F, a calendar and blocked-out dates, and a task and a contact in blocks
// that no chain reaches.
#pragma once

#include <string>

#include "tests/support/fixture_writer.h"

namespace fixture {

// The recurrence codes of its Inbox tasks, in order: every code, and a byte outside them.
inline constexpr char kEveryRecurrenceCode[] = "()*+,-./0123456789A";

struct EveryRecordBlocks {
  WORD inboxTasks;       // the first Task block of Inbox
  WORD unreachableTask;  // a Task block no folder names
  WORD unreachableContact;
};

DataFile EveryRecordFile(EveryRecordBlocks* blocks = nullptr);
// The date rule `code` on `task` (the i-th of the Inbox), with parameter bytes for what the
// code reads, ended by 255 where it is a list: Every 263, Other Tue, Thu.
void SetRule(Entry& task, BYTE code, int i);
// The notes of its first task: 600 bytes over three Note blocks, with CR LF line ends and
// bytes above 0x7F.
std::string EveryRecordLongNote();

}  // namespace fixture
