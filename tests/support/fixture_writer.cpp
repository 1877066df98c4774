/*
 * Keeps a data file as a vector of equally sized blocks and writes them out back to back. Entries
 * are plain byte arrays until an Add method copies them into newly appended blocks, links these
 * and returns the first number, which the caller stores in another entry or, through SetHead, in
 * block 0. Changing an Entry after it was added has no effect on the file. Block 0 is the header,
 * so the number 0 is free to mean no chain.
 */
#include "tests/support/fixture_writer.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "core/conversion/old_layout.h"

using namespace layout;

namespace fixture {

// Clears the whole field first, so a shorter text leaves nothing of an earlier one. A text as long
// as the field or longer fills it with no closing zero.
Entry& Entry::Text(TextField field, std::string_view text) {
  std::fill_n(m_bytes.begin() + field.offset, field.width, 0);
  std::copy_n(text.begin(), std::min<size_t>(text.size(), field.width), m_bytes.begin() + field.offset);
  return *this;
}

// The field must belong to this kind of entry: the write goes through a raw pointer without a
// range check, whereas Byte throws for an offset outside the entry.
Entry& Entry::Word(WordField field, WORD value) {
  WriteWord(m_bytes.data() + field.offset, value);
  return *this;
}

Entry& Entry::Dword(DwordField field, DWORD value) {
  WriteDword(m_bytes.data() + field.offset, value);
  return *this;
}

Entry& Entry::Byte(UINT offset, BYTE value) {
  m_bytes.at(offset) = value;
  return *this;
}

Entry& Entry::Date(DateField field, BYTE month, BYTE day, WORD year) {
  m_bytes[field.offset] = month;
  m_bytes[field.offset + 1] = day;
  WriteWord(m_bytes.data() + field.offset + 2, year);
  return *this;
}

Entry Folder(std::string_view title, WORD tasksHead, WORD folderId) {
  Entry e(folder_entry::kSize);
  e.Text(folder_entry::title, title).Word(folder_entry::tasksHead, tasksHead);
  e.Word(folder_entry::folderMark, folder_entry::kOrdinaryMark).Word(folder_entry::folderId, folderId);
  return e;
}

Entry Type(std::string_view title, WORD typeId, WORD notesHead) {
  Entry e(type_entry::kSize);
  e.Text(type_entry::title, title).Word(type_entry::typeId, typeId).Word(type_entry::notesHead, notesHead);
  return e;
}

// Marks the dates and hours as not set, so a caller only overrides those its task has.
Entry Task(std::string_view title, WORD notesHead) {
  Entry e(task_entry::kSize);
  e.Text(task_entry::title, title).Word(task_entry::notesHead, notesHead);
  e.Byte(task_entry::recurrenceCode.offset, '7');
  e.Date(task_entry::startDate, kDateNotSet, 0, 0).Date(task_entry::finishDate, kDateNotSet, 0, 0);
  e.Date(task_entry::recurrenceDate, kDateNotSet, 0, 0);
  e.Byte(task_entry::timeHour.offset, task_entry::kTimeNotSet);
  e.Byte(task_entry::beginHour.offset, task_entry::kTimeNotSet);
  e.Word(task_entry::priority, 51);
  return e;
}

// Copies the leading bytes of a current entry, which relies on both layouts placing their fields
// alike up to kCarriedEnd. The rest of the old entry stays zero.
Entry OldTask(std::string_view title, WORD notesHead) {
  Entry full = Task(title, notesHead);
  Entry e(old_task_entry::kSize);
  std::copy_n(full.bytes().begin(), old_task_entry::kCarriedEnd, e.bytes().begin());
  return e;
}

Entry Contact(std::string_view name, std::string_view label, WORD notesHead) {
  Entry e(contact_entry::kSize);
  e.Text(contact_entry::name, name).Text(contact_entry::contactLabel, label.empty() ? name : label);
  e.Word(contact_entry::notesHead, notesHead);
  return e;
}

Entry BlockedOutDate(std::string_view title, BYTE month, BYTE day, WORD year) {
  Entry e(blocked_entry::kSize);
  e.Text(blocked_entry::title, title).Date(blocked_entry::date, month, day, year);
  return e;
}

// The layout has to be known before the first Raw call, since it decides the size of every block
// made.
DataFile::DataFile(Layout layout) : m_layout(layout) {
  Raw(0);
  SetBlockHeader(0, kHeader, 0, 0, 0);
  std::vector<BYTE>& header = Raw(0);
  std::copy_n(header::kMagic, 4, header.begin() + kBlockHeaderSize);
  SetHead(header::version, layout == Layout::Old ? header::kOldVersion : header::kCurrentVersion);
}

UINT DataFile::blockSize() const { return m_layout == Layout::Old ? old_block::kSize : kBlockSize; }
UINT DataFile::payloadSize() const { return blockSize() - kBlockHeaderSize; }

// Growing may move the vector's elements, so don't hold a returned reference over a call that can
// add blocks. On a new file Raw(5) adds blocks 1 to 5.
std::vector<BYTE>& DataFile::Raw(WORD n) {
  while (m_blocks.size() <= n) m_blocks.emplace_back(blockSize(), 0);
  return m_blocks[n];
}

void DataFile::SetBlockHeader(WORD n, WORD kind, WORD next, WORD prev, WORD count) {
  BYTE* p = Raw(n).data();
  WriteWord(p, kind);
  WriteWord(p + 2, next);
  WriteWord(p + 4, prev);
  WriteWord(p + 6, count);
}

WORD DataFile::Kind(WORD n) const { return ReadWord(m_blocks.at(n).data()); }

// The new number is the current count, so 65535 is the last one a WORD can hold. SetBlockHeader
// makes the block itself, by way of Raw.
WORD DataFile::AppendBlock(WORD kind, WORD count) {
  if (m_blocks.size() > 0xFFFF) throw std::length_error("a data file holds at most 65536 blocks");
  const WORD n = static_cast<WORD>(m_blocks.size());
  SetBlockHeader(n, kind, 0, 0, count);
  return n;
}

// Touches only next and prev. For 3, 4, 6, block 4 gets next 6 and prev 3, while block 3 has prev
// 0 and block 6 has next 0.
void DataFile::Link(const std::vector<WORD>& chain) {
  for (size_t i = 0; i < chain.size(); ++i) {
    BYTE* p = Raw(chain[i]).data();
    WriteWord(p + 2, i + 1 < chain.size() ? chain[i + 1] : 0);
    WriteWord(p + 4, i > 0 ? chain[i - 1] : 0);
  }
}

// An entry must fit the payload, as a perBlock of 0 would keep the loop from advancing. An old
// block has 196 - 8 = 188 payload bytes, so it takes at most two task entries of 94 bytes. The
// count word holds the entries actually in the block: five at two to a block give 2, 2 and 1.
WORD DataFile::AddChain(WORD kind, UINT entrySize, UINT perBlock, const std::vector<Entry>& entries) {
  if (entries.empty()) return 0;
  perBlock = std::min(perBlock, payloadSize() / entrySize);
  std::vector<WORD> chain;
  for (size_t i = 0; i < entries.size(); i += perBlock) {
    const UINT here = static_cast<UINT>(std::min<size_t>(perBlock, entries.size() - i));
    const WORD n = AppendBlock(kind, static_cast<WORD>(here));
    for (UINT e = 0; e < here; ++e) {
      const std::vector<BYTE>& bytes = entries[i + e].bytes();
      // An entry longer than its slot is cut so that it can't run into the next one; a shorter one
      // leaves zeros.
      std::copy_n(bytes.begin(), std::min<size_t>(bytes.size(), entrySize),
                  Raw(n).begin() + kBlockHeaderSize + e * entrySize);
    }
    chain.push_back(n);
  }
  Link(chain);
  return chain.front();
}

WORD DataFile::AddFolders(const std::vector<Entry>& entries) {
  return AddChain(kFolder, folder_entry::kSize, folder_entry::kPerBlock, entries);
}
WORD DataFile::AddTypes(const std::vector<Entry>& entries) {
  return AddChain(kType, type_entry::kSize, type_entry::kPerBlock, entries);
}
WORD DataFile::AddTasks(const std::vector<Entry>& entries) {
  const bool old = m_layout == Layout::Old;
  return AddChain(kTask, old ? old_task_entry::kSize : task_entry::kSize, task_entry::kPerBlock, entries);
}
WORD DataFile::AddContacts(const std::vector<Entry>& entries) {
  return AddChain(kContact, contact_entry::kSize, contact_entry::kPerBlock, entries);
}
WORD DataFile::AddBlockedOutDates(const std::vector<Entry>& entries) {
  return AddChain(kBlockedOutDate, blocked_entry::kSize, blocked_entry::kPerBlock, entries);
}

WORD DataFile::AddNote(std::string_view text) {
  std::vector<WORD> chain;
  size_t at = 0;
  // The body runs once even for an empty text, which thus gets a block with count 0 and a real
  // head, unlike an empty list in AddChain. The count of a Note block is its bytes.
  do {
    const size_t here = std::min<size_t>(payloadSize(), text.size() - at);
    const WORD n = AppendBlock(kNote, static_cast<WORD>(here));
    std::copy_n(text.begin() + at, here, Raw(n).begin() + kBlockHeaderSize);
    chain.push_back(n);
    at += here;
  } while (at < text.size());
  Link(chain);
  return chain.front();
}

WORD DataFile::AddCalendars(UINT blocks) {
  std::vector<WORD> chain;
  for (UINT b = 0; b < blocks; ++b) {
    const WORD n = AppendBlock(kCalendar, static_cast<WORD>(b));
    // Each byte is block number plus offset, modulo 256: in block 5 the payload starts with 5 + 8
    // = 13. Neighbouring blocks thus differ at every position.
    for (UINT i = kBlockHeaderSize; i < blockSize(); ++i) Raw(n)[i] = static_cast<BYTE>(n + i);
    chain.push_back(n);
  }
  Link(chain);
  return chain.empty() ? 0 : chain.front();
}

void DataFile::SetHead(WordField field, WORD value) {
  WriteWord(Raw(0).data() + kBlockHeaderSize + field.offset, value);
}

// The flag is what makes the value last: a blockCount written with SetHead alone is replaced in
// Bytes.
void DataFile::SetStoredBlockCount(WORD count) {
  SetHead(header::blockCount, count);
  m_fixedBlockCount = true;
}

std::string DataFile::Bytes() const {
  std::string out;
  out.reserve(m_blocks.size() * blockSize());
  for (size_t n = 0; n < m_blocks.size(); ++n) {
    std::vector<BYTE> block = m_blocks[n];
    // The count goes into a copy of block 0, so the object stays unchanged and can still grow
    // after a call. The word keeps the low 16 bits, which makes 65536 blocks read as 0.
    if (n == 0 && !m_fixedBlockCount) {
      WriteWord(block.data() + kBlockHeaderSize + header::blockCount.offset, static_cast<WORD>(m_blocks.size()));
    }
    out.append(reinterpret_cast<const char*>(block.data()), block.size());
  }
  return out;
}

void DataFile::Save(const std::string& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const std::string bytes = Bytes();
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // One check covers both steps, because a failed open leaves the stream in a failed state and the
  // write then does nothing.
  if (!out) throw std::runtime_error("cannot write fixture " + path);
}

}  // namespace fixture
