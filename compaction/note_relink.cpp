#include <algorithm>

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

constexpr NoteOwner kTaskNotes{task_entry::kPerBlock, task_entry::kSize, task_entry::notesHead,
                               task_entry::title, "notes for task "};
constexpr NoteOwner kTypeNotes{type_entry::kPerBlock, type_entry::kSize, type_entry::notesHead,
                               type_entry::title, "notes for type "};
constexpr NoteOwner kContactNotes{contact_entry::kPerBlock, contact_entry::kSize,
                                  contact_entry::notesHead, contact_entry::contactLabel,
                                  "notes for contact "};

void RelinkEntryNotes(CCompactJob& job, Block& block, const NoteOwner& owner) {
  const UINT entries = std::min<UINT>(block.Count(), owner.perBlock);
  for (UINT e = 0; e < entries; ++e) {
    BYTE* entry = block.Entry(e, owner.entrySize);
    const WORD head = Get(entry, owner.notesHead);
    if (head == 0) continue;
    const CString name = CString(owner.prefix) + CString(Text(entry, owner.label));
    const int newHead = job.TransferChain(head, kNote, name);
    Set(entry, owner.notesHead, static_cast<WORD>(newHead == -1 ? 0 : newHead));
  }
}

}  // namespace

void CCompactJob::RelinkNotes(Block& block) {
  switch (block.Kind()) {
    case kTask: RelinkTaskNotes(block); break;
    case kType: RelinkTypeNotes(block); break;
    case kContact: RelinkContactNotes(block); break;
    default: break;
  }
}

void CCompactJob::RelinkTaskNotes(Block& block) { RelinkEntryNotes(*this, block, kTaskNotes); }
void CCompactJob::RelinkTypeNotes(Block& block) { RelinkEntryNotes(*this, block, kTypeNotes); }
void CCompactJob::RelinkContactNotes(Block& block) { RelinkEntryNotes(*this, block, kContactNotes); }
