#include "core/export/record_uid.h"

#include <cstdio>

#include "core/datafile/record_layout.h"

using namespace layout;

namespace {

// FNV-1a, 64 bits: the same on every machine, unlike the standard library's hash, and
// ample for telling apart the records of one file.
class Digest {
 public:
  Digest& Add(std::string_view bytes) {
    for (const char ch : bytes) Byte(static_cast<unsigned char>(ch));
    // A separator no text holds, so that "ab" + "c" is not "a" + "bc".
    Byte(0);
    return *this;
  }
  // A date as its stored bytes; a date that is not set as the mark alone, since its day
  // and year mean nothing.
  Digest& Add(StoredDate date) {
    Byte(date.month);
    if (date.month != kDateNotSet) {
      Byte(date.day);
      Byte(static_cast<BYTE>(date.year));
      Byte(static_cast<BYTE>(date.year >> 8));
    }
    return *this;
  }
  std::uint64_t value() const { return m_hash; }

 private:
  void Byte(unsigned char b) {
    m_hash ^= b;
    m_hash *= 0x100000001B3ull;
  }
  std::uint64_t m_hash = 0xCBF29CE484222325ull;
};

}  // namespace

void CRecordUids::CountSequenceNumber(DWORD number) {
  if (number != 0) ++m_sequenceNumbers[number];
}

std::string CRecordUids::Task(const BYTE* entry, std::string_view folderTitle, bool kept) {
  const DWORD number = Get(entry, task_entry::sequenceNumber);
  if (kept && number != 0) {
    const auto it = m_sequenceNumbers.find(number);
    if (it != m_sequenceNumbers.end() && it->second == 1) return "vyr-task-" + std::to_string(number);
  }
  const StoredDate start = Get(entry, task_entry::startDate);
  // The finish date follows the start date: without one it means nothing.
  const StoredDate finish = start.month == kDateNotSet ? start : Get(entry, task_entry::finishDate);
  Digest digest;
  digest.Add(Text(entry, task_entry::title)).Add(start).Add(finish);
  digest.Add(Get(entry, task_entry::recurrenceDate)).Add(folderTitle);
  return Digested("task", digest.value(), m_tasks);
}

std::string CRecordUids::Contact(const BYTE* entry) {
  Digest digest;
  digest.Add(Text(entry, contact_entry::name)).Add(Text(entry, contact_entry::company));
  digest.Add(Text(entry, contact_entry::phone));
  return Digested("contact", digest.value(), m_contacts);
}

std::string CRecordUids::BlockedOutDate(const BYTE* entry) {
  Digest digest;
  digest.Add(Text(entry, blocked_entry::title)).Add(Get(entry, blocked_entry::date));
  return Digested("blocked", digest.value(), m_dates);
}

std::string CRecordUids::Digested(std::string_view kind, std::uint64_t digest,
                                  std::unordered_map<std::uint64_t, DWORD>& met) {
  char uid[64];
  const DWORD times = ++met[digest];
  if (times == 1) {
    std::snprintf(uid, sizeof uid, "vyr-%.*s-%016llx", static_cast<int>(kind.size()), kind.data(),
                  static_cast<unsigned long long>(digest));
  } else {
    std::snprintf(uid, sizeof uid, "vyr-%.*s-%016llx-%lu", static_cast<int>(kind.size()), kind.data(),
                  static_cast<unsigned long long>(digest), static_cast<unsigned long>(times));
  }
  return uid;
}
