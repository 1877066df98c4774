// The compaction's walk over a source, run into a destination that keeps nothing: which
// chain took each block, what the compaction logged and showed on the way, and the source
// left open for reading (an old-format file converted in memory).
#pragma once

#include <string>
#include <vector>

#include "compaction/compact_job.h"
#include "conversion/old_layout.h"
#include "platform/win/user/user_host.h"
#include "report/progress.h"

class CSourceWalk final : private CChainObserver, private CProgressLog, private win::UserHost {
 public:
  struct Chain {
    WORD head;
    WORD kind;
    std::string name;          // as the compaction's messages name it
    int parent;                // the chain whose entries own this one; -1 for none
    WORD parentBlock;          // the parent's block being copied when this chain started
    std::vector<WORD> blocks;  // in the order taken; a block again where a walk met it again
  };
  // A block that a second chain took after the first.
  struct Sharing {
    WORD block;
    int first;
    int second;
  };
  enum class Outcome {
    Walked,       // the header was accepted and the chains walked
    CannotOpen,   // the file could not be opened (reported as a message box)
    NotReadable,  // the compaction stopped before the chains: no header, unreadable, failed conversion
  };
  static constexpr int kNoChain = -1;

  CSourceWalk();
  ~CSourceWalk() override;
  CSourceWalk(const CSourceWalk&) = delete;
  CSourceWalk& operator=(const CSourceWalk&) = delete;

  // Runs the compaction of `path` into nothing. The progress log and message boxes of
  // the run are collected here, not shown.
  Outcome Run(LPCSTR path);

  // The file walked, still open: the source, or its conversion. Its whole blocks may be
  // more than 65535, beyond the reach of any link.
  CDataFile& source() { return m_job.m_inFile; }
  DWORD WholeBlocks();

  // The source as given, before any conversion.
  DWORD originalLength() const { return m_originalLength; }
  UINT originalBlockSize() const { return m_converted ? old_block::kSize : kBlockSize; }
  bool converted() const { return m_converted; }

  const std::vector<Chain>& chains() const { return m_chains; }
  // The chain that first took block n; kNoChain when none did.
  int TakenBy(WORD n) const { return m_takenBy[n]; }
  // The count of block n as the chain that first took it read it.
  WORD TakenCount(WORD n) const { return m_takenCount[n]; }
  const std::vector<Sharing>& sharings() const { return m_sharings; }
  // The number of folder entries the walk kept: the first ones of the folder chain's
  // blocks, in the order taken.
  size_t foldersKept() const { return m_job.m_folders.size(); }

  // What the compaction said, each line or box text as its bytes are, progress lines
  // (starting, converting) and ticks left out.
  const std::vector<std::string>& logLines() const { return m_logLines; }
  const std::vector<std::string>& boxes() const { return m_boxes; }

 private:
  void ChainStarted(WORD head, WORD kind, LPCSTR name) override;
  void BlockTaken(WORD number, const Block& block) override;
  void ChainEnded() override;
  void Clear() override {}
  void Append(std::string_view text) override;
  int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) override;
  void MessageBeep(UINT) override {}
  void SetWaitCursor(bool) override {}

  CCompactJob m_job;
  std::vector<Chain> m_chains;
  std::vector<int> m_open;  // the chains started and not yet ended, innermost last
  std::vector<int> m_takenBy;
  std::vector<WORD> m_takenCount;
  std::vector<Sharing> m_sharings;
  std::vector<std::string> m_logLines;
  std::string m_pendingLine;
  std::vector<std::string> m_boxes;
  CString m_convertingLine;
  DWORD m_originalLength = 0;
  bool m_converted = false;
};
