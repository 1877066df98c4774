// The chain walk of a source as the check and the export see it: which chain took each
// block, what a compaction of the source would log and show on the way, and the source
// left open for reading (an old-format file converted in memory). Nothing is written.
#pragma once

#include <string>
#include <vector>

#include "core/conversion/old_layout.h"
#include "core/datafile/data_file.h"
#include "core/report/job_report.h"
#include "core/walk/chain_visitor.h"

class CSourceWalk final : private CChainVisitor, private CJobReport {
 public:
  struct Chain {
    WORD head;
    WORD kind;
    std::string name;          // as the compaction's messages name it
    int parent;                // the chain whose entries own this one; -1 for none
    WORD parentBlock;          // the parent's block that holds the owner
    UINT ownerSlot;            // the owner's slot in that block
    std::vector<WORD> blocks;  // in the order taken
  };
  // A block that a second chain took after the first.
  struct Sharing {
    WORD block;
    int first;
    int second;
  };
  enum class Outcome {
    Walked,        // the header was accepted and the chains walked
    CannotOpen,    // the file could not be opened (reported as a message box)
    NotADataFile,  // empty, or its block 0 is no data file's header: no Vyr data file at all
    NotReadable,   // no chain was walked: no whole header, unreadable, failed conversion
  };
  // Where a chain broke, in the order the log says so.
  struct Break {
    int chain;
    ChainBreak why;
    WORD from;  // the chain's block whose link broke it; 0: its head
    WORD to;    // the block that link names
  };
  static constexpr int kNoChain = -1;

  CSourceWalk();
  ~CSourceWalk();
  CSourceWalk(const CSourceWalk&) = delete;
  CSourceWalk& operator=(const CSourceWalk&) = delete;

  // Walks the chains of `path` as a compaction would, keeping what it would say.
  Outcome Run(LPCSTR path);
  // Why the file could not be opened (Outcome::CannotOpen): the system's error number.
  LONG openError() const { return m_openError; }
  // Whether the file holds no byte (Outcome::NotADataFile).
  bool empty() const { return m_empty; }

  // The file walked, still open: the source, or its conversion. Its whole blocks may be
  // more than 65535, beyond the reach of any link.
  CDataFile& source() { return m_source; }
  DWORD WholeBlocks();

  // The source as given, before any conversion.
  DWORD originalLength() const { return m_originalLength; }
  UINT originalBlockSize() const { return m_converted ? old_block::kSize : kBlockSize; }
  bool converted() const { return m_converted; }
  // Block 0 as the walk first read it (null when it could not be read), and as it
  // accepted it (after a conversion, of the converted file).
  const Block* headerRead() const { return m_headerWasRead ? &m_headerRead : nullptr; }
  const Block& header() const { return m_header; }

  const std::vector<Chain>& chains() const { return m_chains; }
  // The chain that first took block n; kNoChain when none did.
  int TakenBy(WORD n) const { return m_takenBy[n]; }
  // The count of block n as the chain that first took it read it.
  WORD TakenCount(WORD n) const { return m_takenCount[n]; }
  const std::vector<Sharing>& sharings() const { return m_sharings; }
  const std::vector<Break>& breaks() const { return m_breaks; }
  // The number of folder entries the walk kept: the first ones of the folder chain's
  // blocks, in the order taken.
  size_t foldersKept() const { return m_foldersKept; }

  // What a compaction would say, each line or box text as its bytes are, progress lines
  // (starting, converting) and ticks left out.
  const std::vector<std::string>& logLines() const { return m_logLines; }
  const std::vector<std::string>& boxes() const { return m_boxes; }

 private:
  void HeaderRead(const Block& block) override {
    m_headerRead = block;
    m_headerWasRead = true;
  }
  void HeaderAccepted(const Block& block, WORD wholeBlocks) override;
  void FolderListStarted(WORD head) override;
  void FolderBlockTaken(WORD number, const Block& block) override;
  void FolderKept(WORD, UINT, const BYTE*, WORD) override { ++m_foldersKept; }
  BOOL FolderListEnded() override;
  BOOL ChainStarted(const WalkedChain& chain) override;
  BOOL BlockTaken(WORD number, Block& block) override;
  BOOL BlockDone(WORD) override { return TRUE; }
  void ChainBroken(ChainBreak why, WORD from, WORD to) override;
  int ChainEnded(const WalkedChain& chain) override;

  void Message(UINT id, LPCSTR arg) override;
  void Tick() override {}
  void Error(UINT id) override;
  void ErrorText(LPCSTR text, UINT style) override;

  void Take(WORD number, const Block& block);
  // A destination block as a compaction would allocate it: its number, or -1 (and the
  // compaction's message box) once the numbers are used up.
  int Allocate();

  CDataFile m_source;
  Block m_headerRead;
  bool m_headerWasRead = false;
  Block m_header;
  std::vector<Chain> m_chains;
  std::vector<int> m_open;  // the chains started and not yet ended, innermost last
  std::vector<int> m_firstBlocks;  // each open chain's first destination block
  std::vector<int> m_takenBy;
  std::vector<WORD> m_takenCount;
  std::vector<Sharing> m_sharings;
  std::vector<Break> m_breaks;
  std::vector<std::string> m_logLines;
  std::vector<std::string> m_boxes;
  size_t m_foldersKept = 0;
  WORD m_nextBlock = 1;
  DWORD m_originalLength = 0;
  bool m_converted = false;
  LONG m_openError = 0;
  bool m_empty = false;
};
