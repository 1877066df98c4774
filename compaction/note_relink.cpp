/*
 * Copies the notes that belong to the entries of a task, type or contact block and puts the new
 * note heads into that block. The block's kind selects one of three constant rows, which tell a
 * shared loop where an entry keeps its head and its label. Each head goes through the job's
 * TransferChain, so a note transfer runs nested inside the work on the chain that owns the block.
 */
#include <algorithm>
#include <cstring>
#include <string>

#include "compaction/compact_job.h"

using namespace layout;

namespace {

// One row per kind whose entries own note chains.
struct NoteOwner {
  UINT perBlock;
  UINT entrySize;
  WordField notesHead;
  TextField label;
  const char* prefix;
};
constexpr NoteOwner kTaskNotes{task_entry::kPerBlock, task_entry::kSize, task_entry::notesHead, task_entry::title,
                               "notes for task "};
constexpr NoteOwner kTypeNotes{type_entry::kPerBlock, type_entry::kSize, type_entry::notesHead, type_entry::title,
                               "notes for type "};
constexpr NoteOwner kContactNotes{contact_entry::kPerBlock, contact_entry::kSize, contact_entry::notesHead,
                                  contact_entry::contactLabel, "notes for contact "};

// The longest name a row can make, NUL included: the buffer below holds any of them.
constexpr size_t kNameSize = 80;
constexpr bool Fits(const NoteOwner& owner) {
  return std::char_traits<char>::length(owner.prefix) + owner.label.width <= kNameSize;
}
static_assert(Fits(kTaskNotes) && Fits(kTypeNotes) && Fits(kContactNotes));

void RelinkEntryNotes(CCompactJob& job, Block& block, const NoteOwner& owner) {
  // The count comes from the file and can be too large; a task block that claims 5 entries is
  // still walked for the 2 it can hold.
  const UINT entries = std::min<UINT>(block.Count(), owner.perBlock);
  for (UINT e = 0; e < entries; ++e) {
    BYTE* entry = block.Entry(e, owner.entrySize);
    const WORD head = Get(entry, owner.notesHead);
    // 0 means the entry has no notes.
    if (head == 0) continue;
    // A file with tens of thousands of notes needs no allocation for each name.
    char name[kNameSize];
    const size_t prefixLength = std::strlen(owner.prefix);
    // The label is a view with a length, so it is copied by size and the NUL is added by hand.
    const std::string_view label = Text(entry, owner.label);
    std::memcpy(name, owner.prefix, prefixLength);
    std::memcpy(name + prefixLength, label.data(), label.size());
    name[prefixLength + label.size()] = '\0';
    const int newHead = job.TransferChain(head, kNote, name);
    // As a WORD, -1 would become 65535 and pass for a block number; 0 leaves the entry without
    // notes. A chain that broke later keeps its new head.
    Set(entry, owner.notesHead, static_cast<WORD>(newHead == -1 ? 0 : newHead));
  }
}

}  // namespace

void CCompactJob::RelinkNotes(Block& block) {
  switch (block.Kind()) {
    case kTask: RelinkTaskNotes(block); break;
    case kType: RelinkTypeNotes(block); break;
    case kContact: RelinkContactNotes(block); break;
    // Blocks of other kinds pass unchanged.
    default: break;
  }
}

void CCompactJob::RelinkTaskNotes(Block& block) { RelinkEntryNotes(*this, block, kTaskNotes); }
void CCompactJob::RelinkTypeNotes(Block& block) { RelinkEntryNotes(*this, block, kTypeNotes); }
void CCompactJob::RelinkContactNotes(Block& block) { RelinkEntryNotes(*this, block, kContactNotes); }
