// The walk of a data file's chains, as the compaction follows them: the one place that
// knows the chain rules. It reads the header (converting a version-114 file first), walks
// the folder list with each folder's tasks, then the type, blocked-out date, calendar and
// contact chains, each with the note chains of its entries, and tells a visitor what it
// reaches. Its messages go to the report it is given, in the words and order of the
// compaction's log.
#pragma once

#include <vector>

#include "core/datafile/data_file.h"
#include "core/report/job_report.h"
#include "core/walk/chain_visitor.h"

class CChainWalk {
 public:
  // Where a version-114 source is converted: a temporary file in the current directory,
  // or a file that lives in memory, for a run that must leave no file behind.
  enum class Conversion { TemporaryFile, InMemory };
  enum class Outcome {
    Walked,    // every chain was walked
    Rejected,  // no chain was walked: the header is unreadable or not one, or a conversion failed
    Stopped,   // the visitor ended the walk after the folder list
  };
  struct Result {
    Outcome outcome = Outcome::Rejected;
    // Whether the source was converted: it is then the conversion's file, open under the
    // source's name.
    bool converted = false;
  };

  CChainWalk(CDataFile& source, CChainVisitor& visitor, CJobReport& report);
  CChainWalk(const CChainWalk&) = delete;
  CChainWalk& operator=(const CChainWalk&) = delete;

  // The whole walk of the source, from its header.
  Result Run(Conversion conversion);

  // One chain from `head` with the note chains of its entries: the visitor's result, 0
  // for an empty chain. Without a chain that owns it, it is walked at the top level.
  int WalkChain(WORD head, WORD kind, LPCSTR name, const ChainOwner& owner);

 private:
  // The folder list: the fixed first entry's tasks checked against the count the header
  // stores, every other entry's against the file's block count.
  void WalkFolderList(WORD foldersHead, WORD stored, WORD blockCount);
  // The tasks of one folder entry: the head they get, 0 when they are lost.
  WORD WalkFolderTasks(const BYTE* entry, WORD bound, WORD number, UINT slot);
  // The note chains of the entries of a block a chain has taken.
  void WalkNotes(const Block& block, WORD number);
  void Break(const WalkedChain& chain, ChainBreak why, WORD from, WORD to);

  CDataFile& m_source;
  CChainVisitor& m_visitor;
  CJobReport& m_report;

  // What the walk keeps for each nesting level (a chain and one entry's notes): the source
  // blocks already taken by the chain in progress (block b is marked when stamp[b] equals
  // the level's current chain number, so a looping chain ends at the block it meets
  // again), and the two blocks the chain reads into by turns, so that the block taken last
  // stays as it was while the next one is read.
  struct ChainMarks {
    std::vector<WORD> stamp;
    WORD chain = 0;
    Block blocks[2];
  };
  ChainMarks m_marks[2];
  UINT m_depth = 0;
};
