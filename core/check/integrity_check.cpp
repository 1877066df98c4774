/*
 * Runs a CSourceWalk over a file and turns what the walk recorded into findings, each with a
 * sentence to read and named details for the JSON. CheckFile drives it: it runs the walk, returns
 * early if the file cannot be opened or is no data file, then has AddWalkFindings call the Add
 * helpers and lists the blocks no chain took. The helpers share the walk and the findings, and
 * need a walk that has already run. Names and log lines pass through the code page before they
 * enter a finding.
 */
#include "core/check/integrity_check.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "core/datafile/file_start.h"
#include "core/datafile/record_layout.h"

using namespace layout;

namespace {

// What one block of a kind holds: entries, or for a Note the bytes of text. Folder blocks
// are left to the compaction, which says when their count is wrong; a Calendar block's
// count means nothing to this system.
UINT Capacity(WORD kind) {
  switch (kind) {
    case kNote: return kPayloadSize;
    case kTask: return task_entry::kPerBlock;
    case kType: return type_entry::kPerBlock;
    case kContact: return contact_entry::kPerBlock;
    case kBlockedOutDate: return blocked_entry::kPerBlock;
    // 0 means there is no limit to check, not that the block holds nothing; AddCounts skips such
    // chains.
    default: return 0;
  }
}

// The index is not checked, so it must be a real position in chains(), never kNoChain.
std::string ChainName(const CSourceWalk& walk, int chain, const CCodePage& codePage) {
  return codePage.Utf8(walk.chains()[chain].name);
}

void AddSharings(CSourceWalk& walk, CFindings& findings, const CCodePage& codePage) {
  for (const CSourceWalk::Sharing& s : walk.sharings()) {
    const std::string first = ChainName(walk, s.first, codePage);
    const std::string second = ChainName(walk, s.second, codePage);
    findings.Add("shared-block",
                 "Block " + std::to_string(s.block) + " (" + KindLabel(walk.chains()[s.first].kind) +
                     ") is taken by two chains: " + first + " and " + second + ".",
                 {{"block", s.block}, {"chains", {first, second}}});
  }
}

void AddCounts(CSourceWalk& walk, CFindings& findings, const CCodePage& codePage) {
  // Each block once, by the first chain that took it.
  for (size_t c = 0; c < walk.chains().size(); ++c) {
    const CSourceWalk::Chain& chain = walk.chains()[c];
    const UINT capacity = Capacity(chain.kind);
    if (capacity == 0) continue;
    for (const WORD n : chain.blocks) {
      const WORD count = walk.TakenCount(n);
      // A block that two chains share is reported under its taker alone, so it gives one finding.
      // A count equal to the capacity is still valid.
      if (walk.TakenBy(n) != static_cast<int>(c) || count <= capacity) continue;
      const bool note = chain.kind == kNote;
      const std::string name = ChainName(walk, static_cast<int>(c), codePage);
      findings.Add(
          "count",
          "Block " + std::to_string(n) + " of " + name + " says it holds " + std::to_string(count) +
              (note ? " bytes; a Note block holds " : " entries; a " + KindLabel(chain.kind) + " block holds ") +
              std::to_string(capacity) + ".",
          {{"block", n}, {"chain", name}, {"count", count}, {"capacity", capacity}});
    }
  }
}

// Where each chain that a compaction cannot copy whole breaks: the block whose link does
// it, what the link names and why it cannot be followed.
void AddBreaks(CSourceWalk& walk, CFindings& findings, const CCodePage& codePage) {
  for (const CSourceWalk::Break& b : walk.breaks()) {
    const CSourceWalk::Chain& chain = walk.chains()[b.chain];
    const std::string name = ChainName(walk, b.chain, codePage);
    // A `from` of 0 stands for the chain's head rather than a block: 0 and 7 give "its head: it
    // names block 7", while 5 and 7 give "block 5: its link leads to block 7".
    const std::string at =
        b.from == 0 ? "its head: it names block " + std::to_string(b.to)
                    : "block " + std::to_string(b.from) + ": its link leads to block " + std::to_string(b.to);
    std::string text;
    const char* reason = "";
    switch (b.why) {
      case ChainBreak::Loop:
        reason = "loop";
        text = "block " + std::to_string(b.from) + ": its link leads back to block " + std::to_string(b.to) +
               ", which the chain has taken already";
        break;
      case ChainBreak::Unreadable:
        reason = "beyond-end";
        text = at + ", beyond the end of the file (" + std::to_string(walk.WholeBlocks()) + " whole blocks)";
        break;
      case ChainBreak::WrongKind: {
        reason = "wrong-kind";
        Block block;
        // The block is read again just to name its kind; if that read fails, the finding is still
        // added, with "unreadable" as the kind.
        const std::string kind = walk.source().ReadBlock(b.to, block) == -1 ? "unreadable" : KindLabel(block.Kind());
        text = at + ", a " + kind + " block, not a " + KindLabel(chain.kind) + " one";
        break;
      }
      case ChainBreak::Refused:
        reason = "no-block-left";
        text = "block " + std::to_string(b.to) + ": a compaction has no block left to copy it into";
        break;
    }
    // The reason is a fixed word that a program can test, while the text carries the block numbers
    // for a reader.
    findings.Add("chain-break", "The chain of " + name + " breaks at " + text + ".",
                 {{"block", b.from}, {"chain", name}, {"link", b.to}, {"reason", reason}});
  }
}

void AddLostFolderList(CSourceWalk& walk, CFindings& findings) {
  if (walk.chains().empty()) return;
  // The walk's first chain is taken to be the folder list, and front() needs at least one chain,
  // hence the return above.
  const CSourceWalk::Chain& folders = walk.chains().front();
  const DWORD blocks = walk.WholeBlocks();
  // A usable head lies from 1 to blocks - 1: in a file of 10 whole blocks, 9 passes, while 0 and
  // 10 are reported.
  if (folders.head != 0 && folders.head < blocks) return;
  DWORD folderBlocks = 0;
  Block block;
  for (DWORD n = 1; n < blocks; ++n) {
    // Blocks that cannot be read are passed over, and a deleted Folder block does not count,
    // because its kind still carries the deleted flag.
    if (walk.source().ReadBlock(n, block) != -1 && block.Kind() == kFolder) ++folderBlocks;
  }
  const std::string where =
      folders.head == 0 ? std::string("foldersHead is 0")
                        : "foldersHead names block " + std::to_string(folders.head) + ", which the file does not have";
  findings.Add("folder-list-lost",
               "The folder list is lost: " + where +
                   ", so no folder and none of their tasks are kept; the file holds " + std::to_string(folderBlocks) +
                   " Folder block" + (folderBlocks == 1 ? "" : "s") + ".",
               {{"foldersHead", folders.head}, {"folderBlocks", folderBlocks}});
}

void AddPartialBlock(CSourceWalk& walk, CFindings& findings) {
  // The bytes left after the last whole block: a length of 1003 with blocks of 100 would leave 3.
  const DWORD rest = walk.originalLength() % walk.originalBlockSize();
  if (rest == 0) return;
  findings.Add("partial-block",
               "The file ends with " + std::to_string(rest) + " byte" + (rest == 1 ? "" : "s") +
                   " that do not make a whole block of " + std::to_string(walk.originalBlockSize()) + ".",
               {{"bytes", rest}, {"blockSize", walk.originalBlockSize()}});
}

}  // namespace

std::string KindLabel(WORD kind) {
  const WORD live = kind & ~kDeletedFlag;
  std::string name;
  switch (live) {
    case kNote: name = "Note"; break;
    case kHeader: name = "Header"; break;
    case kTask: name = "Task"; break;
    case kFolder: name = "Folder"; break;
    case kType: name = "Type"; break;
    case kContact: name = "Contact"; break;
    case kCalendar: name = "Calendar"; break;
    case kBlockedOutDate: name = "BlockedOutDate"; break;
    default:
      // This tests the whole code, not `live`: a code with just the deleted flag set is printed as
      // a number, not as "empty".
      if (kind == 0) return "empty";
      return "kind " + std::to_string(kind);
  }
  return live == kind ? name : "deleted " + name;
}

void AddWalkFindings(CSourceWalk& walk, CFindings& findings, const CCodePage& codePage, bool chainBreaks) {
  for (const std::string& line : walk.logLines()) findings.Add("log", codePage.Utf8(line));
  if (chainBreaks) AddBreaks(walk, findings, codePage);
  for (const std::string& box : walk.boxes()) findings.Add("box", codePage.Utf8(box));
  // With no chains there is nothing to compare or count, but the file's length can still be
  // checked.
  if (walk.chains().empty()) {
    AddPartialBlock(walk, findings);
    return;
  }
  AddSharings(walk, findings, codePage);
  AddCounts(walk, findings, codePage);
  AddLostFolderList(walk, findings);
  AddPartialBlock(walk, findings);
}

// Scans upwards from block 1, past the header, and groups the untaken blocks by kind. Blocks 4, 5
// and 9 of one kind give a count of 3 and the ranges 4-5 and 9-9. The count includes blocks whose
// range is omitted.
std::vector<UnreachableBlocks> FindUnreachableBlocks(CSourceWalk& walk, size_t maxRanges) {
  std::map<WORD, UnreachableBlocks> byKind;
  std::map<WORD, DWORD> lastOfKind;
  const DWORD blocks = walk.WholeBlocks();
  Block block;
  for (DWORD n = 1; n < blocks; ++n) {
    // Chains name blocks by WORD, so none can take a block above 65535. Without the range test the
    // cast would wrap 65536 to 0 and ask about the wrong block.
    if (n <= 0xFFFF && walk.TakenBy(static_cast<WORD>(n)) != CSourceWalk::kNoChain) continue;
    if (walk.source().ReadBlock(n, block) == -1) break;
    const WORD code = block.Kind();
    UnreachableBlocks& kind = byKind[code];
    DWORD& last = lastOfKind[code];
    // Must be worked out before `last` and the count change. Blocks of other kinds in between end
    // a run, since the numbers must be adjacent.
    const bool continuesRun = kind.count > 0 && last + 1 == n;
    last = n;
    if (kind.count++ == 0) {
      kind.kind = code;
      kind.label = KindLabel(code);
    }
    if (continuesRun) {
      // Once a range has been omitted, the current run is an omitted one, so the last stored range
      // must stay as it is. With maxRanges 1, blocks 4, 5, 9, 10 keep 4-5 and omit one range;
      // block 10 must not stretch it to 4-10.
      if (kind.omittedRanges == 0) kind.ranges.back().second = n;
    } else if (kind.ranges.size() < maxRanges) {
      kind.ranges.emplace_back(n, n);
    } else {
      ++kind.omittedRanges;
    }
  }
  std::vector<UnreachableBlocks> out;
  // The map yields the kinds in ascending order of their code, whatever order the blocks came in.
  for (auto& [code, kind] : byKind) out.push_back(std::move(kind));
  return out;
}

CheckResult CheckFile(LPCSTR path, size_t maxPerKind, const CCodePage& codePage) {
  CheckResult result;
  // Replaces the whole collection to set the limit, so it has to come before the first Add.
  result.findings = CFindings(maxPerKind);
  result.path = path;
  CSourceWalk walk;
  result.outcome = walk.Run(path);
  if (result.outcome == CSourceWalk::Outcome::CannotOpen) {
    result.openError = walk.openError();
    for (const std::string& box : walk.boxes()) {
      result.findings.Add(
          "box", codePage.Utf8(box),
          result.openError > 0 ? FindingDetails{{"reason", std::strerror(result.openError)}} : FindingDetails{});
    }
    return result;
  }
  result.length = walk.originalLength();
  result.blockSize = walk.originalBlockSize();
  result.blocks = walk.WholeBlocks();
  if (result.outcome == CSourceWalk::Outcome::NotADataFile) {
    // Nothing else in it means anything: no version, no chain.
    result.findings.Add("not-a-data-file", std::string("The file is not a Vyr data file: ") +
                                               WhyNotADataFile(walk.empty() ? FileStart::Empty : FileStart::NoHeader) +
                                               ".");
    return result;
  }
  result.converted = walk.converted();
  // Without a header the version stays 0. After a conversion the old version is reported, not the
  // one the header holds.
  if (const Block* header = walk.headerRead()) {
    result.version = walk.converted() ? layout::header::kOldVersion : Get(header->Payload(), layout::header::version);
  }
  AddWalkFindings(walk, result.findings, codePage, true);
  // Sought only after an outcome of Walked; otherwise the list stays empty, which then does not
  // mean that every block was reached. The limit on findings per kind also serves as the limit on
  // ranges per kind.
  if (result.outcome == CSourceWalk::Outcome::Walked) result.unreachable = FindUnreachableBlocks(walk, maxPerKind);
  return result;
}
