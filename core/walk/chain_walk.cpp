/*
 * Follows the linked blocks of a data file and passes each one to a visitor, whose answers decide
 * how far the walk goes and which heads the chains get. Run checks the header, then hands its
 * links to WalkFolderList and WalkChain. WalkChain calls WalkNotes for a block it has taken, and
 * WalkNotes calls WalkChain again for the note chains of its entries; Note blocks own no chains,
 * so the nesting ends there. Both levels rely on m_depth to pick their own marks and buffers.
 */
#include "core/walk/chain_walk.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "core/conversion/old_file_conversion.h"
#include "core/datafile/file_start.h"
#include "core/datafile/record_layout.h"
#include "core/report/messages.h"

using namespace layout;

namespace {

// The chains the header names after the folder list, in the order they are walked, with
// the message that a chain which cannot be kept at all gets.
struct HeaderChain {
  // Its offset also identifies the chain's owner, as both slot and headOffset.
  WordField head;
  WORD kind;
  LPCSTR name;
  // Reported only when WalkChain gives -1; a chain that merely breaks gets its message from Break.
  UINT failure;
};
constexpr HeaderChain kHeaderChains[] = {
    {header::typesHead, kType, "types", msg::ErrorWritingTypes},
    {header::blockedHead, kBlockedOutDate, "blocked out dates", msg::ErrorWritingBlockedOutDates},
    {header::calendarsHead, kCalendar, "calendars", msg::ErrorWritingCalendars},
    {header::contactsHead, kContact, "contacts", msg::ErrorWritingContacts},
};

// One row per kind whose entries own note chains.
struct NoteOwner {
  ChainOwner::Kind owner;
  UINT perBlock;
  UINT entrySize;
  WordField notesHead;
  TextField label;
  const char* prefix;
};
constexpr NoteOwner kTaskNotes{ChainOwner::Kind::Task,  task_entry::kPerBlock, task_entry::kSize,
                               task_entry::notesHead,   task_entry::title,     "notes for task "};
constexpr NoteOwner kTypeNotes{ChainOwner::Kind::Type,  type_entry::kPerBlock, type_entry::kSize,
                               type_entry::notesHead,   type_entry::title,     "notes for type "};
constexpr NoteOwner kContactNotes{ChainOwner::Kind::Contact, contact_entry::kPerBlock,   contact_entry::kSize,
                                  contact_entry::notesHead,  contact_entry::contactLabel, "notes for contact "};

// Null for a kind whose entries own no notes. kNote has no case, which is what stops WalkNotes and
// WalkChain from nesting deeper.
const NoteOwner* NotesOf(WORD kind) {
  switch (kind) {
    case kTask: return &kTaskNotes;
    case kType: return &kTypeNotes;
    case kContact: return &kContactNotes;
    default: return nullptr;
  }
}

// The longest name a row can make, NUL included: the buffer below holds any of them.
constexpr size_t kNameSize = 80;
// WalkNotes copies without a length check, so a new row must be added to the assertion below. The
// prefix "notes for contact " takes 18 of the 80 characters, which leaves 62 for the label's
// width.
constexpr bool Fits(const NoteOwner& owner) {
  return std::char_traits<char>::length(owner.prefix) + owner.label.width <= kNameSize;
}
static_assert(Fits(kTaskNotes) && Fits(kTypeNotes) && Fits(kContactNotes));

}  // namespace

CChainWalk::CChainWalk(CDataFile& source, CChainVisitor& visitor, CJobReport& report)
    : m_source(source), m_visitor(visitor), m_report(report) {}

CChainWalk::Result CChainWalk::Run(Conversion conversion) {
  // The outcome starts as Rejected, so the early returns before the folder list need not set it.
  Result result;
  Block block;
  if (m_source.ReadBlock(0, block) == -1) {
    m_report.Message(msg::ErrorReadingInput);
    return result;
  }
  m_visitor.HeaderRead(block);
  // Points into block, so after the second ReadBlock below the same pointer shows the converted
  // header.
  const BYTE* record = block.Payload();
  if (!IsHeaderBlock(block)) {
    m_report.Message(msg::InvalidInputFile);
    return result;
  }
  if (Get(record, header::version) == header::kOldVersion) {
    m_report.Message(msg::ConvertingOldFile);
    if (!old_file::Convert(m_source, Get(record, header::blockCount), m_report,
                           conversion == Conversion::InMemory)) {
      m_report.Message(msg::ErrorConverting);
      return result;
    }
    result.converted = true;
    if (m_source.ReadBlock(0, block) == -1) {
      m_report.Message(msg::ErrorReadingInput);
      return result;
    }
  }

  const WORD stored = Get(record, header::blockCount);
  const WORD actual = WholeBlocks(m_source.GetLength(), kBlockSize);
  // A difference is only reported. Both counts stay in use: the stored one bounds the first folder
  // entry's tasks, the actual one the later entries and the folder links.
  if (stored != actual) m_report.Message(msg::CorrectingFileInformation);
  m_visitor.HeaderAccepted(block, actual);

  WalkFolderList(Get(record, header::foldersHead), stored, actual);
  if (!m_visitor.FolderListEnded()) {
    result.outcome = Outcome::Stopped;
    return result;
  }
  for (const HeaderChain& chain : kHeaderChains) {
    // A head of 0 gives 0 here without a call to the visitor, so an absent chain causes no failure
    // message.
    const int head = WalkChain(Get(record, chain.head), chain.kind, chain.name,
                               ChainOwner{ChainOwner::Kind::Header, 0, chain.head.offset, chain.head.offset});
    if (head == -1) m_report.Message(chain.failure);
  }
  result.outcome = Outcome::Walked;
  return result;
}

WORD CChainWalk::WalkFolderTasks(const BYTE* entry, WORD bound, WORD number, UINT slot) {
  const CString title(Text(entry, folder_entry::title));
  // A head beyond the bound loses the folder's tasks but not the folder. A head that passes may
  // still lie past the end of the file; WalkChain finds that when it reads the block.
  if (Get(entry, folder_entry::tasksHead) > bound) {
    m_report.Message(msg::TaskListCorrupted, title);
    return 0;
  }
  // The joined name is a temporary that lives until WalkChain returns, so a visitor that wants to
  // keep it must copy it.
  const int head = WalkChain(Get(entry, folder_entry::tasksHead), kTask, "tasks for " + title,
                             ChainOwner{ChainOwner::Kind::Folder, number, slot,
                                        kBlockHeaderSize + slot * folder_entry::kSize + folder_entry::tasksHead.offset});
  // Without this case the cast below would turn -1 into 65535, which looks like a block number.
  if (head == -1) {
    m_report.Message(msg::ErrorWritingFolderTasks, title);
    return 0;
  }
  return static_cast<WORD>(head);
}

void CChainWalk::WalkFolderList(WORD foldersHead, WORD stored, WORD blockCount) {
  m_visitor.FolderListStarted(foldersHead);
  Block block;
  const WORD first = foldersHead;
  // No folder list, or an unreadable first block, ends the list without a message; an unreadable
  // later block is reported.
  if (first == 0 || m_source.ReadBlock(first, block) == -1) return;
  if (block.Kind() != kFolder) {
    m_report.Message(msg::FoldersCorrupted);
    return;
  }
  m_visitor.FolderBlockTaken(first, block);

  // The two fixed entries: the first is checked against the count as the source header
  // stores it; the second is kept exactly as read.
  const BYTE* fixed = block.Entry(0, folder_entry::kSize);
  m_visitor.FolderKept(first, 0, fixed, WalkFolderTasks(fixed, stored, first, 0));
  const BYTE* second = block.Entry(1, folder_entry::kSize);
  m_visitor.FolderKept(first, 1, second, Get(second, folder_entry::tasksHead));
  UINT count = block.Count();
  // Checked only after the two fixed entries were passed on, so a bad count does not lose them.
  // Later blocks have no such minimum and may hold no entries.
  if (count < 2 || count > folder_entry::kPerBlock) {
    m_report.Message(msg::FoldersCorrupted);
    return;
  }

  // A chain that loops back would be walked forever: it ends at a Folder block it has
  // already walked, and no chain has more Folder blocks than the file has blocks.
  UINT blocksWalked = 1;
  std::vector<bool> walked(0x10000);
  walked[first] = true;
  WORD number = first;
  // The first block starts at slot 2, since its fixed entries are done; the blocks after it start
  // at 0.
  for (UINT slot = 2;; slot = 0) {
    for (; slot < count; ++slot) {
      const BYTE* entry = block.Entry(slot, folder_entry::kSize);
      // A wrong mark ends the whole list, not just this entry; what was kept before it stays with
      // the visitor.
      if (Get(entry, folder_entry::folderMark) != folder_entry::kOrdinaryMark) {
        m_report.Message(msg::FoldersCorrupted);
        return;
      }
      m_visitor.FolderKept(number, slot, entry, WalkFolderTasks(entry, blockCount, number, slot));
    }
    const WORD next = block.Next();
    // The order of the tests matters: blocksWalked grows only for a link that is neither 0 nor
    // already walked. With a blockCount of 8, a link of 9 is refused at once.
    if (next > blockCount || (next != 0 && (walked[next] || ++blocksWalked > blockCount))) {
      m_report.Message(msg::FoldersCorrupted);
      return;
    }
    if (next == 0) return;
    walked[next] = true;
    if (m_source.ReadBlock(next, block) == -1) {
      m_report.Message(msg::ErrorReadingFolders, m_source.m_strPathName);
      return;
    }
    count = block.Count();
    if (count > folder_entry::kPerBlock || block.Kind() != kFolder) {
      m_report.Message(msg::FoldersCorrupted);
      return;
    }
    number = next;
    m_visitor.FolderBlockTaken(number, block);
  }
}

int CChainWalk::WalkChain(WORD head, WORD kind, LPCSTR name, const ChainOwner& owner) {
  if (head == 0) return 0;
  const WalkedChain chain{head, kind, name, owner};
  // A chain that is not followed still gets its ChainEnded, whose result is returned like any
  // other.
  if (!m_visitor.ChainStarted(chain)) return m_visitor.ChainEnded(chain);

  ChainMarks& marks = m_marks[std::min<UINT>(m_depth, 1)];
  if (marks.stamp.empty()) marks.stamp.assign(0x10000, 0);
  // A new number makes all old marks stale without clearing 65536 entries. After chain 65535 the
  // WORD wraps to 0, the value of an unmarked block, so the marks are cleared and numbering
  // restarts at 1.
  if (++marks.chain == 0) {
    std::fill(marks.stamp.begin(), marks.stamp.end(), 0);
    marks.chain = 1;
  }
  ++m_depth;
  // Restores the depth on an exception too: a failed seek or read passes through here, and a depth
  // left too high would give the next top-level chain the notes' marks.
  struct DepthGuard {
    UINT& depth;
    ~DepthGuard() { --depth; }
  } guard{m_depth};

  WORD from = 0;
  WORD next = 0;
  UINT turn = 0;
  for (WORD number = head; number != 0; number = next, turn ^= 1) {
    Block& block = marks.blocks[turn];
    std::optional<ChainBreak> why;
    // Tested before the read, so a looping link never overwrites the buffer.
    if (marks.stamp[number] == marks.chain) {
      why = ChainBreak::Loop;
    } else if (m_source.ReadBlock(number, block) == -1) {
      why = ChainBreak::Unreadable;
    } else if (block.Kind() != kind) {
      why = ChainBreak::WrongKind;
    }
    if (why) {
      Break(chain, *why, from, number);
      break;
    }
    marks.stamp[number] = marks.chain;
    // The link is taken before the visitor sees the block, which it may change.
    next = block.Next();
    if (!m_visitor.BlockTaken(number, block)) {
      Break(chain, ChainBreak::Refused, from, number);
      break;
    }
    WalkNotes(block, number);
    if (!m_visitor.BlockDone(number)) {
      // Here from is still the block before this one, because it advances only after BlockDone has
      // accepted.
      Break(chain, ChainBreak::Refused, from, number);
      break;
    }
    from = number;
  }
  return m_visitor.ChainEnded(chain);
}

void CChainWalk::WalkNotes(const Block& block, WORD number) {
  const NoteOwner* owner = NotesOf(block.Kind());
  if (!owner) return;
  // A damaged count may exceed what a block holds; the limit keeps the entry pointers inside it.
  const UINT entries = std::min<UINT>(block.Count(), owner->perBlock);
  for (UINT e = 0; e < entries; ++e) {
    const BYTE* entry = block.Entry(e, owner->entrySize);
    const WORD head = Get(entry, owner->notesHead);
    if (head == 0) continue;
    // A file with tens of thousands of notes needs no allocation for each name.
    char name[kNameSize];
    const size_t prefixLength = std::strlen(owner->prefix);
    const std::string_view label = Text(entry, owner->label);
    std::memcpy(name, owner->prefix, prefixLength);
    std::memcpy(name + prefixLength, label.data(), label.size());
    name[prefixLength + label.size()] = '\0';
    // The result is not used here: a visitor that needs the notes' new head must note it in
    // ChainEnded.
    WalkChain(head, kNote, name,
              ChainOwner{owner->owner, number, e, kBlockHeaderSize + e * owner->entrySize + owner->notesHead.offset});
  }
}

// All four reasons share one message; only the visitor learns which it was.
void CChainWalk::Break(const WalkedChain& chain, ChainBreak why, WORD from, WORD to) {
  m_report.Message(msg::ErrorTransferring, chain.name);
  m_visitor.ChainBroken(why, from, to);
}
