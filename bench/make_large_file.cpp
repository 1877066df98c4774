// make_large_file: writes a current-version data file whose compaction reaches the block
// allocation limit exactly. Every one of its 60000 blocks after the header is reached by
// a valid chain (folders, task chains with notes, types with notes, blocked-out dates,
// calendars, contacts with notes), so compacting it allocates blocks 1 to 60000 and no
// more. Most blocks are Task blocks with field values of the kind a user's file holds.
//
// The layout is that of a file that grew over time: the task chains of several folders
// are written in interleaved runs, each run followed by the notes of its tasks, with
// contacts, types and the other chains met in between. The same arguments always give the
// same bytes.
//
//   make_large_file OUT.vyr [BLOCKS]     (BLOCKS: blocks after the header, default 60000)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "core/datafile/data_file.h"
#include "tests/support/fixture_writer.h"

using namespace layout;

namespace {

// A small fixed-seed generator (splitmix64): the file must not depend on the library's
// distributions, which differ between standard libraries.
class Random {
 public:
  explicit Random(std::uint64_t seed) : m_state(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // A number from lo to hi, both included.
  UINT Between(UINT lo, UINT hi) { return lo + static_cast<UINT>(Next() % (hi - lo + 1)); }
  bool Chance(UINT percent) { return Between(1, 100) <= percent; }
  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    return items[Between(0, static_cast<UINT>(items.size()) - 1)];
  }

 private:
  std::uint64_t m_state;
};

const std::vector<std::string> kVerbs = {"Call",  "Email", "Review",  "Send",   "Pay",      "Book",
                                         "Renew", "Order", "Prepare", "Fix",    "Check",    "Plan",
                                         "Draft", "File",  "Pick up", "Return", "Schedule", "Update"};
const std::vector<std::string> kObjects = {"the bank",
                                           "quarterly report",
                                           "invoice",
                                           "dentist appointment",
                                           "car insurance",
                                           "budget for next year",
                                           "meeting notes",
                                           "printer toner",
                                           "travel expenses",
                                           "team lunch",
                                           "contract with supplier",
                                           "library books",
                                           "tax forms",
                                           "backup tapes",
                                           "project timeline",
                                           "birthday present",
                                           "newsletter",
                                           "office keys"};
const std::vector<std::string> kFolderNames = {"Work",   "Home",   "Errands", "Projects", "Finance", "Family",
                                               "Garden", "Club",   "Reading", "Travel",   "Health",  "Car",
                                               "Church", "School", "Clients", "Vendors"};
const std::vector<std::string> kTypeNames = {"Phone call", "Meeting",  "Errand",   "Letter",
                                             "Payment",    "Deadline", "Birthday", "Anniversary",
                                             "Follow-up",  "Chore",    "Purchase", "Reminder"};
const std::vector<std::string> kNoteLines = {"Ask for the account manager, not the front desk. ",
                                             "Bring the signed copy and two forms of identification. ",
                                             "Last time they said it would take three weeks; check again on Monday. ",
                                             "Use the side entrance after six, the main door is locked. ",
                                             "Reference number is on the yellow sheet in the top drawer. ",
                                             "Keep receipts for the expense claim. ",
                                             "Confirm the date with everyone before booking anything. "};
const std::vector<std::string> kFirstNames = {"Anna",  "Ben",  "Carla", "David", "Elena", "Frank", "Grace", "Henry",
                                              "Irene", "Jack", "Karen", "Louis", "Maria", "Nick",  "Olga",  "Paul"};
const std::vector<std::string> kLastNames = {"Baker",  "Carter", "Dalton", "Evans",  "Fischer", "Garcia",
                                             "Hughes", "Irwin",  "Jensen", "Keller", "Larsen",  "Moreau",
                                             "Novak",  "Owens",  "Price",  "Quinn"};
const std::vector<std::string> kCities = {"Springfield", "Riverside", "Fairview", "Madison",
                                          "Georgetown",  "Salem",     "Clinton",  "Arlington"};
const std::vector<std::string> kStates = {"CA", "NY", "TX", "WA", "OR", "IL", "MA", "OH"};

// One chain as the generator plans it: its blocks' counts and payloads, and for each
// entry that owns notes the chain that holds them. Block numbers are given when the
// chain is laid out.
struct PlannedBlock {
  WORD count = 0;
  std::vector<BYTE> payload = std::vector<BYTE>(kPayloadSize, 0);
};
struct NoteLink {
  UINT block;      // index of the block within its chain
  UINT offset;     // payload offset of the notesHead field
  UINT noteChain;  // index of the Note chain
};
struct PlannedChain {
  WORD kind = 0;
  std::vector<PlannedBlock> blocks;
  std::vector<NoteLink> notes;
  std::vector<WORD> numbers;
  bool joined = false;  // a piece of a chain that is linked as a whole elsewhere
};

class Planner {
 public:
  explicit Planner(UINT blocks) : m_random(0x56797231u), m_budget(blocks) {}

  void Build(fixture::DataFile& file);

 private:
  UINT NewChain(WORD kind) {
    m_chains.push_back(PlannedChain{});
    m_chains.back().kind = kind;
    return static_cast<UINT>(m_chains.size() - 1);
  }
  // A chain of entries of one kind; `entries` hold the entry bytes.
  UINT EntryChain(WORD kind, UINT entrySize, UINT perBlock, const std::vector<fixture::Entry>& entries);
  // A Note chain of `blocks` blocks of text.
  UINT NoteChain(UINT blocks);
  void AttachNote(UINT chain, UINT block, UINT offset, UINT noteChain) {
    m_chains[chain].notes.push_back({block, offset, noteChain});
  }
  fixture::Entry TaskEntry();
  UINT NoteBlocks() {
    const UINT roll = m_random.Between(1, 100);
    return roll <= 70 ? 1 : roll <= 92 ? 2 : 3;
  }
  // Plans one folder's task chain of exactly `blocks` blocks, task and note blocks
  // together.
  UINT TaskChain(UINT blocks);

  // Numbers the blocks in the order a grown file holds them and writes them out.
  void LayOut(fixture::DataFile& file, const std::vector<UINT>& taskChains, const std::vector<UINT>& contactChains,
              const std::vector<UINT>& early);
  void Place(fixture::DataFile& file, UINT chain, UINT from, UINT to);
  void PlaceNotesOf(fixture::DataFile& file, UINT chain, UINT from, UINT to);
  void Patch(fixture::DataFile& file);

  Random m_random;
  UINT m_budget;
  std::vector<PlannedChain> m_chains;
  DWORD m_sequence = 1;
  UINT m_typeCount = 0;
};

UINT Planner::EntryChain(WORD kind, UINT entrySize, UINT perBlock, const std::vector<fixture::Entry>& entries) {
  const UINT chain = NewChain(kind);
  for (size_t i = 0; i < entries.size(); i += perBlock) {
    PlannedBlock block;
    const UINT here = static_cast<UINT>(std::min<size_t>(perBlock, entries.size() - i));
    block.count = static_cast<WORD>(here);
    for (UINT e = 0; e < here; ++e) {
      std::copy_n(entries[i + e].bytes().begin(), entrySize, block.payload.begin() + e * entrySize);
    }
    m_chains[chain].blocks.push_back(block);
  }
  return chain;
}

UINT Planner::NoteChain(UINT blocks) {
  const UINT chain = NewChain(kNote);
  for (UINT b = 0; b < blocks; ++b) {
    // Every block but the last is full, as a note's text fills them in turn.
    std::string text;
    while (text.size() < kPayloadSize) text += m_random.Pick(kNoteLines);
    const UINT length = b + 1 < blocks ? kPayloadSize : m_random.Between(20, kPayloadSize);
    PlannedBlock block;
    block.count = static_cast<WORD>(length);
    std::copy_n(text.begin(), length, block.payload.begin());
    m_chains[chain].blocks.push_back(block);
  }
  return chain;
}

fixture::Entry Planner::TaskEntry() {
  Random& r = m_random;
  std::string title = r.Pick(kVerbs) + " " + r.Pick(kObjects);
  if (r.Chance(30)) title += " #" + std::to_string(r.Between(1, 999));
  fixture::Entry e = fixture::Task(title);

  // The date rule, with the parameters each code reads.
  const UINT roll = r.Between(1, 100);
  BYTE code = '7';
  if (roll <= 8)
    code = '(';
  else if (roll <= 11)
    code = ')';
  else if (roll <= 16)
    code = '*';
  else if (roll <= 21)
    code = static_cast<BYTE>(r.Between('+', '/'));
  else if (roll <= 26)
    code = '0';
  else if (roll <= 31)
    code = '1';
  else if (roll <= 35)
    code = '2';
  else if (roll <= 41)
    code = static_cast<BYTE>(r.Between('3', '6'));
  else if (roll <= 42)
    code = '8';
  else if (roll <= 45)
    code = '9';
  e.Byte(task_entry::recurrenceCode.offset, code);
  BYTE* params = e.bytes().data() + task_entry::kRecurrenceParameters;
  if (code >= '+' && code <= '/') {
    params[0] = static_cast<BYTE>(r.Between(0, 6));
  } else if (code == '0' || code == '1' || code == '9') {
    const UINT listed = r.Between(1, 4);
    for (UINT i = 0; i < 4; ++i) {
      const UINT value = code == '0' ? (r.Chance(10) ? 60 : r.Between(1, 28)) : r.Between(0, 6);
      params[i] = i < listed ? static_cast<BYTE>(value) : 255;
    }
  } else if (code == '2') {
    WriteWord(params, static_cast<WORD>(r.Chance(10) ? 60 : r.Between(2, 45)));
  } else if (code == '(') {
    e.Date(task_entry::recurrenceDate, static_cast<BYTE>(r.Between(1, 12)), static_cast<BYTE>(r.Between(1, 28)),
           static_cast<WORD>(r.Between(1993, 1998)));
  }

  if (r.Chance(65)) {
    e.Date(task_entry::startDate, static_cast<BYTE>(r.Between(1, 12)), static_cast<BYTE>(r.Between(1, 28)),
           static_cast<WORD>(r.Between(1992, 1997)));
  }
  e.Byte(task_entry::autoPriorityInterval.offset, static_cast<BYTE>(r.Between(0, 14)));
  if (r.Chance(30)) {
    const UINT hour = r.Between(7, 18);
    e.Byte(task_entry::beginHour.offset, static_cast<BYTE>(hour));
    e.Byte(task_entry::beginMinute.offset, static_cast<BYTE>(15 * r.Between(0, 3)));
    e.Byte(task_entry::endHour.offset, static_cast<BYTE>(std::min<UINT>(23, hour + r.Between(1, 3))));
  }

  DWORD flags = 0;
  const bool automatic = r.Chance(25);
  if (automatic) flags |= task_entry::kAutoPriority;
  if (r.Chance(20)) flags |= task_entry::kAlarm;
  if (code != '7' && r.Chance(50)) flags |= task_entry::kRecurToNext;
  if (r.Chance(15)) flags |= task_entry::kSkipBlockedOut;
  e.Dword(task_entry::flags, flags);
  const bool finished = !automatic && r.Chance(15);
  const WORD priority = automatic  ? (r.Chance(50) ? 50 : static_cast<WORD>(r.Between(51, 55)))
                        : finished ? static_cast<WORD>(r.Chance(50) ? 0 : 100)
                                   : static_cast<WORD>(r.Between(51, 55));
  e.Word(task_entry::priority, priority);
  e.Word(task_entry::classId, static_cast<WORD>(r.Chance(70) ? r.Between(1, m_typeCount) : 0));

  if (r.Chance(40)) {
    e.Byte(task_entry::timeHour.offset, static_cast<BYTE>(r.Chance(3) ? 254 : r.Between(6, 21)));
    e.Byte(task_entry::timeMinute.offset, static_cast<BYTE>(5 * r.Between(0, 11)));
  }
  e.Word(task_entry::duration, static_cast<WORD>(r.Chance(50) ? 0 : 15 * r.Between(1, 16)));
  if (finished) {
    e.Date(task_entry::finishDate, static_cast<BYTE>(r.Between(1, 12)), static_cast<BYTE>(r.Between(1, 28)),
           static_cast<WORD>(r.Between(1994, 1997)));
  }
  e.Dword(task_entry::sequenceNumber, m_sequence++);
  e.Word(task_entry::profileI, 15).Word(task_entry::profileH, 3);
  e.Date(task_entry::extraDate, kDateNotSet, 0, 0);
  return e;
}

UINT Planner::TaskChain(UINT blocks) {
  const UINT chain = NewChain(kTask);
  UINT left = blocks;
  while (left > 0) {
    --left;  // the Task block itself
    // Blocks are full but for a chain's last one, which now and then holds one task.
    const UINT entries = left == 0 && m_random.Chance(50) ? 1 : 2;
    PlannedBlock block;
    block.count = static_cast<WORD>(entries);
    for (UINT i = 0; i < entries; ++i) {
      const fixture::Entry task = TaskEntry();
      std::copy_n(task.bytes().begin(), task_entry::kSize, block.payload.begin() + i * task_entry::kSize);
    }
    m_chains[chain].blocks.push_back(block);
    const UINT index = static_cast<UINT>(m_chains[chain].blocks.size() - 1);
    for (UINT i = 0; i < entries && left > 0; ++i) {
      if (!m_random.Chance(7)) continue;
      const UINT noteBlocks = std::min(left, NoteBlocks());
      left -= noteBlocks;
      AttachNote(chain, index, i * task_entry::kSize + task_entry::notesHead.offset, NoteChain(noteBlocks));
    }
  }
  return chain;
}

void Planner::Build(fixture::DataFile& file) {
  Random& r = m_random;
  const UINT total = m_budget;

  // Types, a few with notes.
  std::vector<fixture::Entry> types;
  m_typeCount = static_cast<UINT>(kTypeNames.size()) * 2;
  for (UINT t = 0; t < m_typeCount; ++t) {
    std::string title = kTypeNames[t % kTypeNames.size()] + (t < kTypeNames.size() ? "" : " (work)");
    types.push_back(fixture::Type(title, static_cast<WORD>(t + 1)));
    types.back().Word(type_entry::folderId, static_cast<WORD>(r.Between(1, 40)));
  }
  const UINT typeChain = EntryChain(kType, type_entry::kSize, type_entry::kPerBlock, types);
  for (UINT t = 0; t < m_typeCount; t += 3) {
    AttachNote(typeChain, t / type_entry::kPerBlock,
               (t % type_entry::kPerBlock) * type_entry::kSize + type_entry::notesHead.offset, NoteChain(NoteBlocks()));
  }

  // Blocked-out dates: holidays over several years.
  std::vector<fixture::Entry> blocked;
  const char* holidays[] = {"New Year",       "Spring holiday", "Summer break",  "Founders day", "Harvest fest",
                            "Winter holiday", "Office closed",  "Inventory day", "Christmas"};
  for (UINT year = 1992; year <= 1997; ++year) {
    for (UINT h = 0; h < 9; ++h) {
      blocked.push_back(fixture::BlockedOutDate(holidays[h], static_cast<BYTE>(1 + h * 11 / 8),
                                                static_cast<BYTE>(1 + (h * 7 + year) % 28), static_cast<WORD>(year)));
    }
  }
  const UINT blockedChain = EntryChain(kBlockedOutDate, blocked_entry::kSize, blocked_entry::kPerBlock, blocked);

  // Calendars, day glances and week planners: payloads this system never reads.
  const UINT calendarChain = NewChain(kCalendar);
  for (UINT b = 0; b < 36; ++b) {
    PlannedBlock block;
    block.count = static_cast<WORD>(b % 12 + 1);
    for (UINT i = 0; i < kPayloadSize; ++i) block.payload[i] = static_cast<BYTE>(r.Chance(60) ? 0 : r.Next());
    m_chains[calendarChain].blocks.push_back(block);
  }

  // Contacts, one chain of one-block contacts, a third of them with notes. The chain is
  // planned in pieces so that the layout can spread it; the pieces are joined when the
  // blocks are numbered.
  std::vector<UINT> contactChains;
  for (UINT c = 0; c < 300; ++c) {
    if (c % 25 == 0) contactChains.push_back(NewChain(kContact));
    const std::string name = r.Pick(kFirstNames) + " " + r.Pick(kLastNames);
    fixture::Entry e = fixture::Contact(name, name);
    e.Text(contact_entry::company, r.Pick(kLastNames) + " & Sons");
    e.Text(contact_entry::phone,
           "(555) " + std::to_string(r.Between(200, 999)) + "-" + std::to_string(r.Between(1000, 9999)));
    if (r.Chance(40)) e.Text(contact_entry::fax, "(555) " + std::to_string(r.Between(200, 999)) + "-0000");
    e.Text(contact_entry::address, std::to_string(r.Between(1, 999)) + " Main Street");
    e.Text(contact_entry::city, r.Pick(kCities)).Text(contact_entry::state, r.Pick(kStates));
    e.Text(contact_entry::zip, std::to_string(r.Between(10000, 99999)));
    if (r.Chance(20)) e.Text(contact_entry::extension, std::to_string(r.Between(10, 999)));
    PlannedBlock block;
    block.count = 1;
    std::copy_n(e.bytes().begin(), contact_entry::kSize, block.payload.begin());
    m_chains[contactChains.back()].blocks.push_back(block);
    if (c % 3 == 0) {
      AttachNote(contactChains.back(), static_cast<UINT>(m_chains[contactChains.back()].blocks.size() - 1),
                 contact_entry::notesHead.offset, NoteChain(NoteBlocks()));
    }
  }

  // The folder list: the two fixed entries, then ordinary folders. The first fixed entry
  // has tasks of its own; the second never has, as compaction transfers none for it.
  constexpr UINT kFolders = 120;
  const UINT folderBlocks = (kFolders + folder_entry::kPerBlock - 1) / folder_entry::kPerBlock;
  UINT used = folderBlocks;
  for (const PlannedChain& chain : m_chains) used += static_cast<UINT>(chain.blocks.size());
  if (used + kFolders > total) {
    std::fprintf(stderr, "make_large_file: %u blocks are too few (at least %u)\n", total, used + kFolders);
    std::exit(2);
  }

  // Shares of the task budget: a few large folders, many small ones.
  const UINT taskBudget = total - used;
  std::vector<UINT> weights;
  UINT weightSum = 0;
  for (UINT f = 0; f < kFolders - 1; ++f) {
    weights.push_back(f % 10 == 0 ? r.Between(30, 60) : r.Between(2, 12));
    weightSum += weights.back();
  }
  std::vector<UINT> taskChains;
  UINT given = 0;
  for (UINT f = 0; f < weights.size(); ++f) {
    UINT share = f + 1 < weights.size()
                     ? std::max<UINT>(1, static_cast<UINT>(std::uint64_t{taskBudget} * weights[f] / weightSum))
                     : taskBudget - given;
    given += share;
    taskChains.push_back(TaskChain(share));
  }

  std::vector<fixture::Entry> folders;
  for (UINT f = 0; f < kFolders; ++f) {
    std::string title = f == 0 ? "Inbox" : f == 1 ? "Completed" : kFolderNames[(f - 2) % kFolderNames.size()];
    // Appended piece by piece: GCC 12 gives a false -Wrestrict on literal + temporary.
    if (f >= 2 + kFolderNames.size()) title.append(" ").append(std::to_string((f - 2) / kFolderNames.size() + 1));
    folders.push_back(fixture::Folder(title, 0, static_cast<WORD>(f + 1)));
  }
  const UINT folderChain = EntryChain(kFolder, folder_entry::kSize, folder_entry::kPerBlock, folders);
  // Folder f's tasksHead: folder 0 is the first fixed entry, 1 the second, tasks from 2
  // on belong to ordinary folders.
  for (UINT f = 0; f < kFolders; ++f) {
    if (f == 1) continue;
    const UINT chain = taskChains[f == 0 ? 0 : f - 1];
    m_chains[folderChain].notes.push_back(
        {f / folder_entry::kPerBlock,
         (f % folder_entry::kPerBlock) * folder_entry::kSize + folder_entry::tasksHead.offset, chain});
  }

  LayOut(file, taskChains, contactChains, {folderChain, typeChain, blockedChain, calendarChain});
  file.SetHead(header::foldersHead, m_chains[folderChain].numbers.front());
  file.SetHead(header::typesHead, m_chains[typeChain].numbers.front());
  file.SetHead(header::blockedHead, m_chains[blockedChain].numbers.front());
  file.SetHead(header::calendarsHead, m_chains[calendarChain].numbers.front());
  file.SetHead(header::contactsHead, m_chains[contactChains.front()].numbers.front());
  if (file.blockCount() != total + 1) {
    std::fprintf(stderr, "make_large_file: planned %u blocks, laid out %u\n", total, file.blockCount() - 1U);
    std::exit(2);
  }
}

// Places blocks [from, to) of a chain at the end of the file.
void Planner::Place(fixture::DataFile& file, UINT chain, UINT from, UINT to) {
  PlannedChain& c = m_chains[chain];
  c.numbers.resize(c.blocks.size(), 0);
  for (UINT b = from; b < to; ++b) {
    const WORD n = file.AppendBlock(c.kind, c.blocks[b].count);
    std::copy(c.blocks[b].payload.begin(), c.blocks[b].payload.end(), file.Raw(n).begin() + kBlockHeaderSize);
    c.numbers[b] = n;
  }
}

void Planner::PlaceNotesOf(fixture::DataFile& file, UINT chain, UINT from, UINT to) {
  for (const NoteLink& link : m_chains[chain].notes) {
    if (link.block >= from && link.block < to) {
      Place(file, link.noteChain, 0, static_cast<UINT>(m_chains[link.noteChain].blocks.size()));
    }
  }
}

void Planner::LayOut(fixture::DataFile& file, const std::vector<UINT>& taskChains,
                     const std::vector<UINT>& contactChains, const std::vector<UINT>& early) {
  Random& r = m_random;
  // The folders, types, blocked-out dates and calendars come first, as a new file's do;
  // their notes follow them.
  for (UINT chain : early) {
    Place(file, chain, 0, static_cast<UINT>(m_chains[chain].blocks.size()));
    if (m_chains[chain].kind != kFolder) PlaceNotesOf(file, chain, 0, static_cast<UINT>(m_chains[chain].blocks.size()));
  }

  // Then tasks as they were entered: a few folders in use at a time, each adding a run of
  // task blocks followed by the notes of that run; now and then a batch of contacts.
  struct Cursor {
    UINT chain;
    UINT next = 0;
  };
  std::vector<Cursor> waiting;
  for (UINT chain : taskChains) waiting.push_back({chain});
  std::vector<Cursor> active;
  size_t contactsPlaced = 0;
  while (!waiting.empty() || !active.empty()) {
    while (active.size() < 4 && !waiting.empty()) {
      active.push_back(waiting.front());
      waiting.erase(waiting.begin());
    }
    const UINT pick = r.Between(0, static_cast<UINT>(active.size()) - 1);
    Cursor& cursor = active[pick];
    const UINT size = static_cast<UINT>(m_chains[cursor.chain].blocks.size());
    const UINT to = std::min(size, cursor.next + r.Between(4, 40));
    Place(file, cursor.chain, cursor.next, to);
    PlaceNotesOf(file, cursor.chain, cursor.next, to);
    cursor.next = to;
    if (to == size) active.erase(active.begin() + pick);
    if (contactsPlaced < contactChains.size() && r.Chance(3)) {
      const UINT chain = contactChains[contactsPlaced++];
      Place(file, chain, 0, static_cast<UINT>(m_chains[chain].blocks.size()));
      PlaceNotesOf(file, chain, 0, static_cast<UINT>(m_chains[chain].blocks.size()));
    }
  }
  for (; contactsPlaced < contactChains.size(); ++contactsPlaced) {
    const UINT chain = contactChains[contactsPlaced];
    Place(file, chain, 0, static_cast<UINT>(m_chains[chain].blocks.size()));
    PlaceNotesOf(file, chain, 0, static_cast<UINT>(m_chains[chain].blocks.size()));
  }

  // The contact pieces form one chain.
  PlannedChain& contacts = m_chains[contactChains.front()];
  for (size_t i = 1; i < contactChains.size(); ++i) {
    const PlannedChain& piece = m_chains[contactChains[i]];
    contacts.blocks.insert(contacts.blocks.end(), piece.blocks.begin(), piece.blocks.end());
    contacts.numbers.insert(contacts.numbers.end(), piece.numbers.begin(), piece.numbers.end());
  }
  for (size_t i = 1; i < contactChains.size(); ++i) m_chains[contactChains[i]].joined = true;
  Patch(file);
}

// Links every chain and stores the heads of the chains that entries name.
void Planner::Patch(fixture::DataFile& file) {
  for (const PlannedChain& chain : m_chains) {
    if (!chain.joined) file.Link(chain.numbers);
    for (const NoteLink& link : chain.notes) {
      const WORD head = m_chains[link.noteChain].numbers.front();
      WriteWord(file.Raw(chain.numbers[link.block]).data() + kBlockHeaderSize + link.offset, head);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kUsage = "usage: make_large_file OUT.vyr [BLOCKS]\n";
  if (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  // A name that starts with a dash is an option this program does not have, not a file.
  if (argc < 2 || argc > 3 || argv[1][0] == '-') {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const long blocks = argc == 3 ? std::strtol(argv[2], nullptr, 10) : static_cast<long>(kMaxBlockNumber);
  if (blocks < 1 || blocks > static_cast<long>(kMaxBlockNumber)) {
    std::fprintf(stderr, "make_large_file: BLOCKS must be 1 to %u\n", static_cast<unsigned>(kMaxBlockNumber));
    return 2;
  }
  try {
    fixture::DataFile file;
    Planner(static_cast<UINT>(blocks)).Build(file);
    file.Save(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_large_file: %s\n", e.what());
    return 2;
  }
  return 0;
}
