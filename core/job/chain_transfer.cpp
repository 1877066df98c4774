// The compaction as the chain walk's visitor: each chain the walk follows is copied block
// by block into newly allocated destination blocks.
#include "core/job/compact_job.h"
#include "core/report/job_report.h"
#include "core/walk/chain_walk.h"

int CCompactJob::TransferChain(WORD head, WORD kind, LPCSTR name) {
  CChainWalk walk(m_inFile, *this, ProgressReport());
  return walk.WalkChain(head, kind, name, ChainOwner{});
}

// The transfer is pushed before the allocation is known to succeed, so a failure leaves -1 in it
// for ChainEnded to read.
BOOL CCompactJob::ChainStarted(const WalkedChain&) {
  Transfer& transfer = m_transfers.emplace_back();
  transfer.first = m_outFile.AllocBlock();
  transfer.cur = static_cast<WORD>(transfer.first);
  return transfer.first != -1;
}

BOOL CCompactJob::BlockTaken(WORD, Block& block) {
  Transfer& transfer = m_transfers.back();
  transfer.block = &block;
  transfer.nextOut = 0;
  if (block.Next() != 0) {
    // The forward link must be known when the block is written, so its successor is allocated
    // first: a chain at block 5 that is given 6 here writes block 5 with next 6.
    const int allocated = m_outFile.AllocBlock();
    if (allocated == -1) return FALSE;
    transfer.nextOut = static_cast<WORD>(allocated);
  }
  return TRUE;
}

BOOL CCompactJob::BlockDone(WORD) {
  Transfer& transfer = m_transfers.back();
  Block& block = *transfer.block;
  block.SetNext(transfer.nextOut);
  block.SetPrev(transfer.last);
  if (m_outFile.WriteBlock(transfer.cur, block) == -1) return FALSE;
  // Set only after the write succeeded, so ChainBroken never closes a chain at a block whose write
  // failed.
  transfer.lastBlock = &block;
  transfer.last = transfer.cur;
  transfer.cur = transfer.nextOut;
  return TRUE;
}

void CCompactJob::ChainBroken(ChainBreak, WORD, WORD) {
  const Transfer& transfer = m_transfers.back();
  if (transfer.lastBlock) EndPartialChain(transfer.last, *transfer.lastBlock);
}

void CCompactJob::EndPartialChain(WORD last, const Block& lastBlock) {
  if (last == 0) return;
  Block closing = lastBlock;
  closing.SetNext(0);
  m_outFile.WriteBlock(last, closing);
}

int CCompactJob::ChainEnded(const WalkedChain& chain) {
  const int first = m_transfers.back().first;
  // Popped first, so that for a note chain back() is the enclosing chain, whose current block
  // still waits for BlockDone and can take the new head.
  m_transfers.pop_back();
  switch (chain.owner.kind) {
    case ChainOwner::Kind::Header:
      // A chain that got no first block is stored as head 0, an empty chain.
      WriteWord(m_header + chain.owner.headOffset, static_cast<WORD>(first == -1 ? 0 : first));
      break;
    case ChainOwner::Kind::Task:
    case ChainOwner::Kind::Type:
    case ChainOwner::Kind::Contact:
      if (!m_transfers.empty()) RelinkNotes(*m_transfers.back().block, chain.owner.headOffset, first);
      break;
    default: break;
  }
  return first;
}
