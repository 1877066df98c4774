// The identifiers the calendar, address book and table formats give records: the same for
// a file and its compacted copy, so that importing again after a compaction updates what
// the first import made instead of adding everything a second time. Nothing of a record's
// place in the file goes into them: a compaction renumbers every block.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/datafile/block.h"

class CRecordUids {
 public:
  // Before any task's identifier: the sequence number of each task a compaction keeps.
  void CountSequenceNumber(DWORD number);

  // A task a compaction keeps takes its sequence number when that is set and no other
  // such task has it (vyr-task-17); every other task, a digest of its title, its dates
  // and its folder's title, as stored (vyr-task-<16 hex digits>). A digest met again
  // takes the count of its meetings (…-2, …-3): in the order of the walk, which a
  // compaction keeps, so the records a compaction keeps take the plain ones.
  std::string Task(const BYTE* entry, std::string_view folderTitle, bool kept);
  // From the name, the company and the phone number.
  std::string Contact(const BYTE* entry);
  // From the description and the date.
  std::string BlockedOutDate(const BYTE* entry);

 private:
  std::string Digested(std::string_view kind, std::uint64_t digest, std::unordered_map<std::uint64_t, DWORD>& met);

  std::unordered_map<DWORD, DWORD> m_sequenceNumbers;  // a count of each number
  std::unordered_map<std::uint64_t, DWORD> m_tasks, m_contacts, m_dates;
};
