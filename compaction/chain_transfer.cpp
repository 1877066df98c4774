/*
 * Copies one chain of blocks from the source into newly allocated blocks of the destination,
 * rewriting the links between them. TransferChain returns the new first block, 0 for an empty
 * chain, or -1 when not even a first block can be allocated. A chain that breaks later keeps the
 * blocks already written, and EndPartialChain closes it after the last of them.
 */
#include <algorithm>

#include "compaction/compact_job.h"
#include "report/messages.h"
#include "report/progress.h"

int CCompactJob::TransferChain(WORD head, WORD kind, LPCSTR name) {
  if (head == 0) return 0;
  struct ObserverGuard {
    CChainObserver* observer;
    ~ObserverGuard() {
      if (observer) observer->ChainEnded();
    }
  } observed{m_chainObserver};
  if (m_chainObserver) m_chainObserver->ChainStarted(head, kind, name);
  const int first = m_outFile.AllocBlock();
  if (first == -1) return -1;

  // A block met again within the same chain is a loop: it ends the chain as a break does,
  // so a looping chain costs no more than its length.
  ChainMarks& marks = m_chainMarks[std::min<UINT>(m_transferDepth, 1)];
  if (marks.stamp.empty()) marks.stamp.assign(0x10000, 0);
  // A new number voids all old stamps without clearing 65536 entries. When it wraps to 0, the
  // value of an unused entry, the stamps are cleared and numbering restarts at 1.
  if (++marks.chain == 0) {
    std::fill(marks.stamp.begin(), marks.stamp.end(), 0);
    marks.chain = 1;
  }
  ++m_transferDepth;
  struct DepthGuard {
    UINT& depth;
    ~DepthGuard() { --depth; }
  } guard{m_transferDepth};

  Block block;
  Block lastBlock;
  WORD last = 0;
  WORD cur = static_cast<WORD>(first);
  WORD src = head;
  while (cur != 0) {
    if (marks.stamp[src] == marks.chain || m_inFile.ReadBlock(src, block) == -1 || block.Kind() != kind) {
      EndPartialChain(name, last, lastBlock);
      return first;
    }
    marks.stamp[src] = marks.chain;
    if (m_chainObserver) m_chainObserver->BlockTaken(src, block);
    src = block.Next();
    WORD nextOut = 0;
    // The next block is allocated before this one is written, as its number goes into this one's
    // link. If source blocks 9 and 4 get 1 and 2, block 1 is written with next 2 and previous 0,
    // and block 2 with next 0 and previous 1.
    if (src != 0) {
      const int allocated = m_outFile.AllocBlock();
      if (allocated == -1) {
        EndPartialChain(name, last, lastBlock);
        return first;
      }
      nextOut = static_cast<WORD>(allocated);
    }
    RelinkNotes(block);
    block.SetNext(nextOut);
    block.SetPrev(last);
    if (m_outFile.WriteBlock(cur, block) == -1) {
      EndPartialChain(name, last, lastBlock);
      return first;
    }
    lastBlock = block;
    last = cur;
    cur = nextOut;
  }
  return first;
}

void CCompactJob::EndPartialChain(LPCSTR name, WORD last, const Block& lastBlock) {
  LogMessage(msg::ErrorTransferring, name);
  // Nothing has been written yet, so there is no block to close.
  if (last == 0) return;
  Block closing = lastBlock;
  closing.SetNext(0);
  m_outFile.WriteBlock(last, closing);
}
