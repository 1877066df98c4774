#include "core/export/export_walk.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "core/check/integrity_check.h"
#include "core/export/record_decoder.h"
#include "core/export/record_uid.h"

using namespace layout;

namespace {

std::string DateBytes(const RecordDate& date) {
  return "month " + std::to_string(date.month) + ", day " + std::to_string(date.day) + ", year " +
         std::to_string(date.year);
}

bool AllZero(const Block& block) {
  for (const BYTE b : block.bytes) {
    if (b != 0) return false;
  }
  return true;
}

}  // namespace

class CExportWalk::Visitor {
 public:
  Visitor(CSourceWalk& walk, CFindings& findings, const CCodePage& codePage, const VisitOptions& options,
          CRecordSink& sink)
      : m_walk(walk),
        m_findings(findings),
        m_codePage(codePage),
        m_options(options),
        m_sink(sink),
        m_notesTaken(0x10000, false),
        m_decoder(codePage),
        m_storedTasks(sink.DecodesTasks() && codePage.Stateless()) {
    for (size_t c = 0; c < walk.chains().size(); ++c) {
      const CSourceWalk::Chain& chain = walk.chains()[c];
      if (chain.parent != CSourceWalk::kNoChain) {
        m_children.push_back({ChildKey(chain.parent, chain.parentBlock, chain.ownerSlot), static_cast<int>(c)});
      }
    }
    std::sort(m_children.begin(), m_children.end());
  }

  void Run(const SourceInfo& source, const HeaderRecord& header) {
    m_sink.Begin(source, header);
    std::vector<TypeRecord> types;
    if (const int chain = DriverChain(kType); chain != CSourceWalk::kNoChain) types = ChainTypes(chain);
    for (const TypeRecord& type : types) m_typeNames.emplace(type.typeId, type.title);
    // A task's identifier may be its sequence number only once every kept task's number
    // is known.
    if ((m_options.identities & kTask) && !m_walk.chains().empty()) {
      std::vector<DWORD> numbers;
      // Room for as many as the task blocks hold.
      size_t taskBlocks = 0;
      for (const CSourceWalk::Chain& chain : m_walk.chains()) taskBlocks += chain.kind == kTask ? chain.blocks.size() : 0;
      numbers.reserve(taskBlocks * task_entry::kPerBlock);
      EachFolder([&](const FolderRecord&, const BYTE*, int tasks) {
        EachEntry(tasks, task_entry::kSize, task_entry::kPerBlock, [&](const BYTE* entry, const Origin&) {
          numbers.push_back(Get(entry, task_entry::sequenceNumber));
        });
      });
      m_uids.CountSequenceNumbers(numbers);
    }

    m_sink.BeginSection(CRecordSink::Section::Folders);
    if (!m_walk.chains().empty()) {
      EachFolder([&](const FolderRecord& folder, const BYTE* entry, int tasks) {
        m_sink.BeginFolder(folder);
        m_folderTitle = Text(entry, folder_entry::title);
        ChainTasks(tasks, folder.title);
        m_sink.EndFolder();
      });
    }
    m_sink.BeginSection(CRecordSink::Section::Types);
    for (const TypeRecord& type : types) m_sink.Type(type);
    m_sink.BeginSection(CRecordSink::Section::BlockedOutDates);
    EachEntry(DriverChain(kBlockedOutDate), blocked_entry::kSize, blocked_entry::kPerBlock,
              [&](const BYTE* entry, const Origin& origin) { BlockedOutDate(entry, origin); });
    m_sink.BeginSection(CRecordSink::Section::Calendars);
    if (const int chain = DriverChain(kCalendar); chain != CSourceWalk::kNoChain) {
      for (const WORD n : m_walk.chains()[chain].blocks) {
        if (Read(n)) m_sink.Calendar(DecodeCalendar(m_block, Origin{n, 0, true, false}));
      }
    }
    m_sink.BeginSection(CRecordSink::Section::Contacts);
    const int contacts = DriverChain(kContact);
    EachEntry(contacts, contact_entry::kSize, contact_entry::kPerBlock, [&](const BYTE* entry, const Origin& origin) {
      ContactRecord contact = DecodeContact(entry, origin, m_codePage);
      if (m_options.identities & kContact) m_uids.Contact(entry, contact.uid);
      contact.notes = ChainNotes(contacts, origin, Get(entry, contact_entry::notesHead));
      m_sink.Contact(contact);
    });
    m_sink.BeginSection(CRecordSink::Section::Unreachable);
    if (!m_options.reachableOnly) Unreachable();
    m_sink.End(m_findings);
  }

 private:
  bool Read(DWORD n) { return Read(n, m_block); }
  // The source's cache holds all of it: a record's block read again here comes from
  // memory, and every byte of the file is read from it once.
  bool Read(DWORD n, Block& into) { return m_walk.source().ReadBlock(n, into) != -1; }

  // The chain of a kind that the driver transfers from the header.
  int DriverChain(WORD kind) const {
    for (size_t c = 0; c < m_walk.chains().size(); ++c) {
      const CSourceWalk::Chain& chain = m_walk.chains()[c];
      if (chain.parent == CSourceWalk::kNoChain && chain.kind == kind) return static_cast<int>(c);
    }
    return CSourceWalk::kNoChain;
  }

  // The chain that the entry in `slot` of the parent's block `parentBlock` owns.
  int Child(int parent, WORD parentBlock, UINT slot, WORD head) const {
    if (head == 0 || parent == CSourceWalk::kNoChain) return CSourceWalk::kNoChain;
    const std::uint64_t key = ChildKey(parent, parentBlock, slot);
    const auto it = std::lower_bound(m_children.begin(), m_children.end(), std::pair(key, 0));
    return it != m_children.end() && it->first == key ? it->second : CSourceWalk::kNoChain;
  }
  static std::uint64_t ChildKey(int parent, WORD parentBlock, UINT slot) {
    return static_cast<std::uint64_t>(parent) << 32 | static_cast<std::uint64_t>(parentBlock) << 16 | slot;
  }

  std::string ChainNotes(int parent, const Origin& owner, WORD head) {
    return m_codePage.Utf8(ChainNoteBytes(parent, owner, head));
  }
  // The bytes of the notes that the entry in owner's place owns, as stored, in
  // m_noteBytes, which keeps its room from one record to the next.
  const std::string& ChainNoteBytes(int parent, const Origin& owner, WORD head) {
    m_noteBytes.clear();
    const int chain = Child(parent, static_cast<WORD>(owner.block), owner.slot, head);
    if (chain == CSourceWalk::kNoChain) return m_noteBytes;
    for (const WORD n : m_walk.chains()[chain].blocks) {
      if (Read(n)) m_noteBytes += NoteText(m_block);
    }
    return m_noteBytes;
  }

  // The notes of a record no chain reaches, followed by the compaction's rules: Note
  // blocks only, each at most once.
  std::string FollowNotes(WORD head) { return m_codePage.Utf8(FollowNoteBytes(head)); }
  const std::string& FollowNoteBytes(WORD head) {
    m_noteBytes.clear();
    std::vector<WORD> seen;
    for (WORD n = head; n != 0 && n < m_walk.WholeBlocks(); n = m_block.Next()) {
      if (std::find(seen.begin(), seen.end(), n) != seen.end() || !Read(n) || m_block.Kind() != kNote) break;
      seen.push_back(n);
      if (m_walk.TakenBy(n) == CSourceWalk::kNoChain) m_notesTaken[n] = true;
      m_noteBytes += NoteText(m_block);
    }
    return m_noteBytes;
  }

  // Calls visit(entry, origin) for the records of each block of a chain, in order.
  template <typename Visit>
  void EachEntry(int chain, UINT entrySize, UINT perBlock, Visit&& visit) {
    if (chain == CSourceWalk::kNoChain) return;
    // A block of its own: visiting an entry may read its notes into m_block.
    Block block;
    for (const WORD n : m_walk.chains()[chain].blocks) {
      if (!Read(n, block)) continue;
      const UINT entries = std::min<UINT>(block.Count(), perBlock);
      for (UINT e = 0; e < entries; ++e) visit(block.Entry(e, entrySize), Origin{n, e, true, false});
    }
  }

  std::vector<TypeRecord> ChainTypes(int chain) {
    std::vector<TypeRecord> types;
    EachEntry(chain, type_entry::kSize, type_entry::kPerBlock, [&](const BYTE* entry, const Origin& origin) {
      types.push_back(DecodeType(entry, origin, m_codePage));
      types.back().notes = ChainNotes(chain, origin, Get(entry, type_entry::notesHead));
    });
    return types;
  }

  // Calls visit(folder, entry, tasks) for each folder of the folder list as the
  // compaction keeps it, with the chain of the tasks it transfers.
  template <typename Visit>
  void EachFolder(Visit&& visit) {
    const CSourceWalk::Chain& folders = m_walk.chains().front();
    const size_t kept = m_walk.foldersKept();
    size_t index = 0;
    Block block;
    for (size_t k = 0; k < folders.blocks.size() && index < kept; ++k) {
      const WORD n = folders.blocks[k];
      if (!Read(n, block)) break;
      // The first block always gives its two fixed entries; its other slots count only
      // when its count is one the walk accepts.
      const UINT count = block.Count();
      const UINT slots =
          k == 0 && (count < 2 || count > folder_entry::kPerBlock) ? 2 : std::min<UINT>(count, folder_entry::kPerBlock);
      for (UINT slot = 0; slot < slots && index < kept; ++slot, ++index) {
        const BYTE* entry = block.Entry(slot, folder_entry::kSize);
        FolderRecord folder = DecodeFolder(entry, Origin{n, slot, true, false}, m_codePage);
        folder.fixed = index < 2;
        // The second fixed entry's tasks are never transferred.
        const int tasks = index == 1 ? CSourceWalk::kNoChain : Child(0, n, slot, Get(entry, folder_entry::tasksHead));
        visit(folder, entry, tasks);
      }
    }
  }

  // The tasks of a chain, handed on one at a time.
  void ChainTasks(int chain, const std::string& folderTitle) {
    EachEntry(chain, task_entry::kSize, task_entry::kPerBlock, [&](const BYTE* entry, const Origin& origin) {
      HandOnTask(entry, origin, folderTitle, m_folderTitle,
                 [&]() -> const std::string& { return ChainNoteBytes(chain, origin, Get(entry, task_entry::notesHead)); });
    });
  }

  // A task's findings, then its identifier and its notes (`noteBytes()`, as stored), and
  // the task to the sink: as stored to a sink that decodes it, else decoded here into one
  // record that keeps its room. `storedFolder` is the title of the folder that holds it
  // as stored, which its identifier digests; both titles are empty for a task no chain
  // reaches.
  template <typename NoteBytes>
  void HandOnTask(const BYTE* entry, const Origin& origin, std::string_view folderTitle, std::string_view storedFolder,
                  NoteBytes&& noteBytes) {
    if (TaskHasUndecodableValue(entry)) TaskFindings(entry, origin);
    m_uid.clear();
    if (m_options.identities & kTask) m_uids.Task(entry, storedFolder, origin.reachable, m_uid);
    StoredTask stored{origin, entry, noteBytes(), m_uid, folderTitle, {}};
    if (const auto it = m_typeNames.find(static_cast<short>(Get(entry, task_entry::classId))); it != m_typeNames.end()) {
      stored.typeName = it->second;
    }
    if (m_storedTasks) {
      m_sink.TaskAsStored(stored, m_decoder);
    } else {
      DecodeStoredTask(stored, m_decoder, m_task);
      m_sink.Task(m_task);
    }
  }

  // A finding for each value of a task that is not one (the task decoded into m_task).
  void TaskFindings(const BYTE* entry, const Origin& origin) {
    TaskRecord& task = m_task;
    m_decoder.Decode(entry, origin, task);
    auto where = [&] {
      return "Block " + std::to_string(origin.block) + ", task " + std::to_string(origin.slot) + " (" + task.title +
             "): ";
    };
    auto date = [&](const RecordDate& d, const char* what) {
      if (d.state == RecordDate::State::Invalid) {
        m_findings.Add("undecodable",
                       where() + "the " + what + " (" + DateBytes(d) + ") is not a date; exported as its bytes.",
                       {{"block", origin.block}, {"slot", origin.slot}, {"field", what}});
      }
    };
    auto time = [&](const RecordTime& t, const char* what) {
      if (t.state == RecordTime::State::Invalid) {
        m_findings.Add("undecodable",
                       where() + "the " + what + " (hour " + std::to_string(t.hour) + ", minute " +
                           std::to_string(t.minute) + ") is not a time of day; exported as its bytes.",
                       {{"block", origin.block}, {"slot", origin.slot}, {"field", what}});
      }
    };
    date(task.startDate, "start date");
    date(task.finishDate, "finish date");
    if (task.recurrence.code == '(') date(task.recurrence.date, "recurrence date");
    time(task.time, "time");
    time(task.beginTime, "begin time");
  }

  void BlockedOutDate(const BYTE* entry, const Origin& origin) {
    BlockedOutDateRecord date = DecodeBlockedOutDate(entry, origin, m_codePage);
    if (m_options.identities & kBlockedOutDate) m_uids.BlockedOutDate(entry, date.uid);
    if (date.date.state == RecordDate::State::Invalid) {
      m_findings.Add("undecodable",
                     "Block " + std::to_string(origin.block) + ", blocked-out date " + std::to_string(origin.slot) +
                         " (" + date.title + "): the date (" + DateBytes(date.date) +
                         ") is not a date; exported as its bytes.",
                     {{"block", origin.block}, {"slot", origin.slot}, {"field", "date"}});
    }
    m_sink.BlockedOutDate(date);
  }

  // Every block no chain took, kind by kind in the order of the sections, then the
  // blocks that hold no record of a kind this system reads.
  void Unreachable() {
    std::vector<std::pair<DWORD, WORD>> blocks;
    const DWORD whole = m_walk.WholeBlocks();
    for (DWORD n = 1; n < whole; ++n) {
      if (n <= 0xFFFF && m_walk.TakenBy(static_cast<WORD>(n)) != CSourceWalk::kNoChain) continue;
      if (!Read(n)) break;
      blocks.emplace_back(n, m_block.Kind());
    }
    auto each = [&](WORD kind, UINT entrySize, UINT perBlock, auto&& visit) {
      Block block;
      for (const auto& [n, code] : blocks) {
        if ((code & ~kDeletedFlag) != kind || !Read(n, block)) continue;
        const bool deleted = (code & kDeletedFlag) != 0;
        const UINT entries = perBlock == 0 ? 1 : std::min<UINT>(block.Count(), perBlock);
        for (UINT e = 0; e < entries; ++e) {
          visit(block, perBlock == 0 ? block.Payload() : block.Entry(e, entrySize), Origin{n, e, false, deleted});
        }
      }
    };
    each(kFolder, folder_entry::kSize, folder_entry::kPerBlock,
         [&](const Block&, const BYTE* entry, const Origin& origin) {
           m_sink.Folder(DecodeFolder(entry, origin, m_codePage));
         });
    each(kTask, task_entry::kSize, task_entry::kPerBlock, [&](const Block&, const BYTE* entry, const Origin& origin) {
      HandOnTask(entry, origin, {}, {},
                 [&]() -> const std::string& { return FollowNoteBytes(Get(entry, task_entry::notesHead)); });
    });
    each(kType, type_entry::kSize, type_entry::kPerBlock, [&](const Block&, const BYTE* entry, const Origin& origin) {
      TypeRecord type = DecodeType(entry, origin, m_codePage);
      type.notes = FollowNotes(Get(entry, type_entry::notesHead));
      m_sink.Type(type);
    });
    each(kBlockedOutDate, blocked_entry::kSize, blocked_entry::kPerBlock,
         [&](const Block&, const BYTE* entry, const Origin& origin) { BlockedOutDate(entry, origin); });
    each(kCalendar, 0, 0, [&](const Block& block, const BYTE*, const Origin& origin) {
      m_sink.Calendar(DecodeCalendar(block, origin));
    });
    each(kContact, contact_entry::kSize, contact_entry::kPerBlock,
         [&](const Block&, const BYTE* entry, const Origin& origin) {
           ContactRecord contact = DecodeContact(entry, origin, m_codePage);
           if (m_options.identities & kContact) m_uids.Contact(entry, contact.uid);
           contact.notes = FollowNotes(Get(entry, contact_entry::notesHead));
           m_sink.Contact(contact);
         });
    each(kNote, 0, 0, [&](const Block& block, const BYTE*, const Origin& origin) {
      if (origin.block <= 0xFFFF && m_notesTaken[origin.block]) return;
      m_sink.Note(NoteRecord{origin, block.Next(), block.Prev(), m_codePage.Utf8(NoteText(block))});
    });
    for (const auto& [n, code] : blocks) {
      switch (code & ~kDeletedFlag) {
        case kFolder:
        case kTask:
        case kType:
        case kBlockedOutDate:
        case kCalendar:
        case kContact:
        case kNote: continue;
        default: break;
      }
      if (!Read(n) || AllZero(m_block)) continue;
      m_findings.Add("raw-block",
                     "Block " + std::to_string(n) + " (" + KindLabel(code) +
                         ") holds no record this system reads; exported as its bytes.",
                     {{"block", n}, {"blockKind", code}});
      m_sink.Raw(RawRecord{Origin{n, 0, false, (code & kDeletedFlag) != 0}, code,
                           std::vector<BYTE>(m_block.bytes, m_block.bytes + kBlockSize)});
    }
  }

  CSourceWalk& m_walk;
  CFindings& m_findings;
  const CCodePage& m_codePage;
  const VisitOptions& m_options;
  CRecordSink& m_sink;
  // The chains that entries own, by (parent, parent's block, owner's slot).
  std::vector<std::pair<std::uint64_t, int>> m_children;
  std::vector<bool> m_notesTaken;  // Note blocks that a record no chain reaches has as its notes
  std::unordered_map<short, std::string> m_typeNames;
  // One reading of the regional settings for the whole document, so that every task's
  // recurrence text in it follows the same ones (the dump, a text of the moment, follows
  // a change while it runs).
  const CTaskDecoder m_decoder;
  const bool m_storedTasks;  // the sink decodes the tasks
  CRecordUids m_uids;
  std::string_view m_folderTitle;  // as stored: the title of the folder whose tasks are handed on
  TaskRecord m_task;
  std::string m_uid;
  std::string m_noteBytes;  // a record's notes as stored, keeping its room from one to the next
  Block m_block;
};

void DecodeStoredTask(const StoredTask& stored, const CTaskDecoder& decoder, TaskRecord& task) {
  decoder.Decode(stored.entry, stored.origin, task);
  task.uid.assign(stored.uid);
  decoder.codePage().AppendUtf8(task.notes, stored.notes);
  task.folderTitle = stored.folderTitle;
  task.typeName = stored.typeName;
}

CExportWalk::CExportWalk(CFindings& findings, const CCodePage& codePage) : m_findings(findings), m_codePage(codePage) {}
CExportWalk::~CExportWalk() = default;

BOOL CExportWalk::Run(LPCSTR path) {
  m_path = path;
  m_walk = std::make_unique<CSourceWalk>();
  const CSourceWalk::Outcome outcome = m_walk->Run(path);
  if (outcome == CSourceWalk::Outcome::CannotOpen) {
    for (const std::string& box : m_walk->boxes()) m_findings.Add("box", m_codePage.Utf8(box));
    return FALSE;
  }
  if (outcome == CSourceWalk::Outcome::NotADataFile) {
    m_start = m_walk->empty() ? FileStart::Empty : FileStart::NoHeader;
  }
  AddWalkFindings(*m_walk, m_findings, m_codePage);
  return TRUE;
}

void CExportWalk::Visit(CRecordSink& sink, const VisitOptions& options) {
  SourceInfo source;
  source.path = m_path;
  source.length = m_walk->originalLength();
  source.blockSize = m_walk->originalBlockSize();
  source.blocks = m_walk->WholeBlocks();
  source.converted = m_walk->converted();
  struct stat status {};
  if (::stat(m_path.c_str(), &status) == 0) source.modified = status.st_mtime;
  HeaderRecord header;
  const bool walked = !m_walk->chains().empty();
  if (const Block* read = m_walk->headerRead()) {
    header = DecodeHeader(walked ? m_walk->header() : *read, walked, m_codePage);
  }
  Visitor(*m_walk, m_findings, m_codePage, options, sink).Run(source, header);
}
