// A data file opened for block access.
#pragma once

#include "datafile/block.h"
#include "platform/afx/file.h"
#include "report/job_report.h"

// The next block number that allocation hands out from `next` (advancing it), or -1 after
// message 5 to `report` once kMaxBlockNumber has been handed out.
int TakeBlockNumber(WORD& next, CJobReport& report);

// Reads, writes and allocates 236-byte blocks. Errors are reported here, by message box,
// and the operation gives -1; the caller only turns -1 into an empty link and goes on.
class CDataFile final : public CFile {
 public:
  CDataFile() = default;
  ~CDataFile() override = default;

  // Block n into `block`: 236 when the whole block was read, -1 when it lies wholly or
  // partly beyond the end. A failed seek or read is raised, not caught.
  // Block numbers beyond 16 bits reach the blocks of a file too long for its own links,
  // which only the dump reads.
  int ReadBlock(DWORD n, Block& block);
  // Block n from `block`: 236, or -1 after message 7 when the write fails. Writing block 0
  // (the header, which its writer puts last) first sends every buffered block to the file,
  // so the header is never counted written while the blocks before it wait in a buffer.
  int WriteBlock(WORD n, const Block& block);
  // A new empty block at m_nNextBlock: its number, or -1 after message 5 (the block limit
  // of 60000 is reached) or message 7 (its write failed; the number is used up).
  int AllocBlock();
  // Sends buffered blocks to the file: 0, or -1 after message 7.
  int FlushBlocks();
  // Puts the blocks written, and a new file's name, on stable storage: 0, or -1 after
  // message 7.
  int SyncBlocks();
  // Takes over the other file's m_nNextBlock and m_strPathName; the open file stays.
  CDataFile& CopyIdentity(const CDataFile& other);

  // Ours: where the block errors' message boxes go (the program's, unless a run keeps
  // its messages itself).
  void ReportTo(CJobReport& report) { m_report = &report; }

  WORD m_nNextBlock = 1;
  CString m_strPathName;

 private:
  CJobReport* m_report = &ProgressReport();
};
