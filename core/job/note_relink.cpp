/*
 * Writes a list head into a block, storing -1 as 0.
 */
#include "core/job/compact_job.h"

void CCompactJob::RelinkNotes(Block& block, UINT headOffset, int newHead) {
  WriteWord(block.bytes + headOffset, static_cast<WORD>(newHead == -1 ? 0 : newHead));
}
