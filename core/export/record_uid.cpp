#include "core/export/record_uid.h"

#include <charconv>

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

size_t CMeetingCounts::Find(std::uint64_t key) const {
  // Neighbouring numbers (a file's sequence numbers run 1, 2, 3, ...) in neighbouring
  // slots, which the walk meets in order, so that each search is in the cache; the high
  // bits folded in, so that numbers of a common stride still spread. A digest's bits are
  // well mixed already.
  const size_t mask = m_slots.size() - 1;
  const std::uint64_t stored = key + 1;
  for (size_t i = static_cast<size_t>(key ^ (key >> 13) ^ (key >> 29) ^ (key >> 47)) & mask;; i = (i + 1) & mask) {
    if (m_slots[i] == 0 || m_slots[i] == stored) return i;
  }
}

void CMeetingCounts::Reserve(size_t keys) {
  size_t slots = 1024;
  while (slots < keys * 2) slots *= 2;
  if (slots <= m_slots.size()) return;
  std::vector<std::uint64_t> old(slots);
  old.swap(m_slots);
  for (const std::uint64_t stored : old) {
    if (stored != 0) m_slots[Find(stored - 1)] = stored;
  }
}

DWORD CMeetingCounts::Count(std::uint64_t key) const {
  if (m_slots.empty() || m_slots[Find(key)] == 0) return 0;
  const auto again = m_again.find(key);
  return again == m_again.end() ? 1 : again->second;
}

DWORD CMeetingCounts::Meet(std::uint64_t key) {
  // At most half full, so that a search ends soon at a free slot.
  if ((m_used + 1) * 2 > m_slots.size()) Reserve(m_used + 1);
  std::uint64_t& slot = m_slots[Find(key)];
  if (slot == 0) {
    slot = key + 1;
    ++m_used;
    return 1;
  }
  const auto [again, added] = m_again.emplace(key, 1);
  return ++again->second;
}

void CRecordUids::CountSequenceNumbers(const std::vector<DWORD>& numbers) {
  m_sequenceNumbers.Reserve(numbers.size());
  for (const DWORD number : numbers) {
    if (number != 0) m_sequenceNumbers.Meet(number);
  }
}

void CRecordUids::Task(const BYTE* entry, std::string_view folderTitle, bool kept, std::string& uid) {
  const DWORD number = Get(entry, task_entry::sequenceNumber);
  if (kept && number != 0 && m_sequenceNumbers.Count(number) == 1) {
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    uid.assign("vyr-task-").append(digits, static_cast<size_t>(end - digits));
    return;
  }
  const StoredDate start = Get(entry, task_entry::startDate);
  // The finish date follows the start date: without one it means nothing.
  const StoredDate finish = start.month == kDateNotSet ? start : Get(entry, task_entry::finishDate);
  Digest digest;
  digest.Add(Text(entry, task_entry::title)).Add(start).Add(finish);
  digest.Add(Get(entry, task_entry::recurrenceDate)).Add(folderTitle);
  Digested("task", digest.value(), m_tasks, uid);
}

void CRecordUids::Contact(const BYTE* entry, std::string& uid) {
  Digest digest;
  digest.Add(Text(entry, contact_entry::name)).Add(Text(entry, contact_entry::company));
  digest.Add(Text(entry, contact_entry::phone));
  Digested("contact", digest.value(), m_contacts, uid);
}

void CRecordUids::BlockedOutDate(const BYTE* entry, std::string& uid) {
  Digest digest;
  digest.Add(Text(entry, blocked_entry::title)).Add(Get(entry, blocked_entry::date));
  Digested("blocked", digest.value(), m_dates, uid);
}

void CRecordUids::Digested(std::string_view kind, std::uint64_t digest, CMeetingCounts& met, std::string& uid) {
  static constexpr char kHex[] = "0123456789abcdef";
  char hex[16];
  for (int i = 0; i < 16; ++i) hex[i] = kHex[(digest >> (60 - 4 * i)) & 15];
  uid.assign("vyr-").append(kind).append("-").append(hex, sizeof hex);
  const DWORD times = met.Meet(digest);
  if (times > 1) {
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, times).ptr;
    uid.append("-").append(digits, static_cast<size_t>(end - digits));
  }
}
