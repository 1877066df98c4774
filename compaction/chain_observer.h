// Who is told, as a compaction runs, which source blocks each chain takes.
#pragma once

#include "datafile/block.h"

// A chain starts when its transfer begins (the folder walk is the chain of folders, named
// "folders"), takes its blocks in chain order, each once its kind and place are accepted
// and before the chains of its entries' notes start, and ends when its transfer returns.
// Note chains start and end inside the chain whose entries own them.
class CChainObserver {
 public:
  virtual void ChainStarted(WORD head, WORD kind, LPCSTR name) = 0;
  virtual void BlockTaken(WORD number, const Block& block) = 0;
  virtual void ChainEnded() = 0;

 protected:
  ~CChainObserver() = default;
};
