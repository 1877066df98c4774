/*
 * Cuts a data file into blocks and walks the chains from the header in block 0, printing records
 * as text and counting the visits to each block. DescribeContent uses the text and
 * UnreachedOrShared the counts of the same walk, so both follow chains by the same rules.
 */
#include "tests/support/data_file_reader.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "core/datafile/record_layout.h"
#include "tests/support/scratch_dir.h"

using namespace layout;

namespace testing_support {

std::vector<Block> ReadBlocks(const std::string& path) {
  const std::string bytes = ReadFile(path);
  // The division drops a partial block at the end of the file.
  std::vector<Block> blocks(bytes.size() / kBlockSize);
  for (size_t n = 0; n < blocks.size(); ++n) {
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(n * kBlockSize), kBlockSize, blocks[n].bytes);
  }
  return blocks;
}

namespace {

// Keeps a reference to the blocks, which must outlive it. Text and counts build up across calls,
// so one walker serves one Describe.
class ContentWalker {
 public:
  explicit ContentWalker(const std::vector<Block>& blocks) : m_blocks(blocks) {}

  std::string Describe() {
    if (m_blocks.empty()) return "no header\n";
    const BYTE* h = m_blocks[0].Payload();
    EachBlock(Get(h, header::foldersHead), kFolder, [&](const Block& b, UINT) {
      // The stored count is capped at what a block can hold, so a damaged count does not lead past
      // the entries.
      for (UINT e = 0; e < std::min<UINT>(b.Count(), folder_entry::kPerBlock); ++e) {
        const BYTE* entry = b.Entry(e, folder_entry::kSize);
        Line("folder", entry, folder_entry::kSize, {{folder_entry::tasksHead.offset, 2}});
        Tasks(Get(entry, folder_entry::tasksHead));
      }
    });
    EachBlock(Get(h, header::typesHead), kType, [&](const Block& b, UINT) {
      for (UINT e = 0; e < std::min<UINT>(b.Count(), type_entry::kPerBlock); ++e) {
        const BYTE* entry = b.Entry(e, type_entry::kSize);
        Line("type", entry, type_entry::kSize, {{type_entry::notesHead.offset, 2}});
        Notes(Get(entry, type_entry::notesHead));
      }
    });
    EachBlock(Get(h, header::blockedHead), kBlockedOutDate, [&](const Block& b, UINT) {
      Line("blocked", b.Payload(), kPayloadSize, {});
      m_out << " count " << b.Count() << "\n";
    });
    EachBlock(Get(h, header::calendarsHead), kCalendar, [&](const Block& b, UINT) {
      Line("calendar", b.Payload(), kPayloadSize, {});
      m_out << " count " << b.Count() << "\n";
    });
    EachBlock(Get(h, header::contactsHead), kContact, [&](const Block& b, UINT) {
      // Only the first entry of a contact block is read. It is printed even at count 0, but its
      // notes are followed only above 0.
      const BYTE* entry = b.Entry(0, contact_entry::kSize);
      Line("contact", entry, contact_entry::kSize, {{contact_entry::notesHead.offset, 2}});
      m_out << " count " << b.Count() << "\n";
      if (b.Count() > 0) Notes(Get(entry, contact_entry::notesHead));
    });
    return m_out.str();
  }

  // Visits per block number over all chains; a block never visited has no entry.
  std::map<WORD, int> reached;

 private:
  template <typename Visit>
  void EachBlock(WORD head, WORD kind, Visit visit) {
    // Fresh for each chain: links 5, 7, 5 stop after two visits, while a block linked from two
    // chains is visited, and counted, in both.
    std::set<WORD> seen;
    UINT index = 0;
    for (WORD n = head; n != 0 && n < m_blocks.size() && seen.insert(n).second; n = m_blocks[n].Next()) {
      // Tested before counting, so a block of the wrong kind ends the chain without being marked
      // as reached.
      if (m_blocks[n].Kind() != kind) break;
      ++reached[n];
      visit(m_blocks[n], index++);
    }
  }

  void Tasks(WORD head) {
    EachBlock(head, kTask, [&](const Block& b, UINT) {
      for (UINT e = 0; e < std::min<UINT>(b.Count(), task_entry::kPerBlock); ++e) {
        const BYTE* entry = b.Entry(e, task_entry::kSize);
        Line("  task", entry, task_entry::kSize, {{task_entry::notesHead.offset, 2}});
        Notes(Get(entry, task_entry::notesHead));
      }
    });
  }

  void Notes(WORD head) {
    EachBlock(head, kNote, [&](const Block& b, UINT) {
      m_out << "    note ";
      // For a note the count is a number of text bytes, not of entries.
      const UINT count = std::min<UINT>(b.Count(), kPayloadSize);
      m_out.write(reinterpret_cast<const char*>(b.Payload()), count);
      m_out << "\n";
    });
  }

  // The bytes of a record in hex, with its link fields blanked.
  void Line(const char* what, const BYTE* record, UINT size, std::vector<std::pair<UINT, UINT>> links) {
    m_out << what << " ";
    for (UINT i = 0; i < size; ++i) {
      // Each link is an offset and a length: offset 4 with length 2 blanks bytes 4 and 5.
      const bool link =
          std::any_of(links.begin(), links.end(), [i](auto l) { return i >= l.first && i < l.first + l.second; });
      static const char* hex = "0123456789abcdef";
      if (link) {
        m_out << "..";
      } else {
        m_out << hex[record[i] >> 4] << hex[record[i] & 15];
      }
    }
    m_out << "\n";
  }

  const std::vector<Block>& m_blocks;
  std::ostringstream m_out;
};

}  // namespace

std::string DescribeContent(const std::vector<Block>& blocks) { return ContentWalker(blocks).Describe(); }

std::vector<WORD> UnreachedOrShared(const std::vector<Block>& blocks) {
  ContentWalker walker(blocks);
  // Run for its counts alone; the text is dropped.
  walker.Describe();
  std::vector<WORD> odd;
  // Starts at 1 because block number 0 ends a chain and so is never counted. A block with no entry
  // and one counted twice are both listed.
  for (size_t n = 1; n < blocks.size(); ++n) {
    const auto it = walker.reached.find(static_cast<WORD>(n));
    if (it == walker.reached.end() || it->second != 1) odd.push_back(static_cast<WORD>(n));
  }
  return odd;
}

}  // namespace testing_support
