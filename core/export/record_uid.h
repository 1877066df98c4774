// The identifiers the calendar, address book and table formats give records: the same for
// a file and its compacted copy, so that importing again after a compaction updates what
// the first import made instead of adding everything a second time. Nothing of a record's
// place in the file goes into them: a compaction renumbers every block.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/datafile/block.h"

// How often each 64-bit key has been met: the keys by open addressing in one array, since
// an export meets a key for each of a hundred thousand records, and a node apiece, or a
// count beside each key, would cost more than the rest of their identifiers; the counts
// of the few keys met more than once apart.
class CMeetingCounts {
 public:
  // The count of `key` with this meeting.
  DWORD Meet(std::uint64_t key);
  DWORD Count(std::uint64_t key) const;
  // Room for `keys` keys, made at once rather than as they come.
  void Reserve(size_t keys);

 private:
  // The slot of `key`, or of the free slot where it would go.
  size_t Find(std::uint64_t key) const;

  // Every key plus one, so that 0 marks a free slot.
  std::vector<std::uint64_t> m_slots;
  size_t m_used = 0;
  std::unordered_map<std::uint64_t, DWORD> m_again;  // the keys met more than once
};

class CRecordUids {
 public:
  // Before any task's identifier: the sequence numbers of the tasks a compaction keeps.
  void CountSequenceNumbers(const std::vector<DWORD>& numbers);

  // A task a compaction keeps takes its sequence number when that is set and no other
  // such task has it (vyr-task-17); every other task, a digest of its title, its dates
  // and its folder's title, as stored (vyr-task-<16 hex digits>). A digest met again
  // takes the count of its meetings (…-2, …-3): in the order of the walk, which a
  // compaction keeps, so the records a compaction keeps take the plain ones.
  // Each into `uid`, which keeps its room from one record to the next.
  void Task(const BYTE* entry, std::string_view folderTitle, bool kept, std::string& uid);
  // From the name, the company and the phone number.
  void Contact(const BYTE* entry, std::string& uid);
  // From the description and the date.
  void BlockedOutDate(const BYTE* entry, std::string& uid);

 private:
  static void Digested(std::string_view kind, std::uint64_t digest, CMeetingCounts& met, std::string& uid);

  CMeetingCounts m_sequenceNumbers;
  CMeetingCounts m_tasks, m_contacts, m_dates;
};
