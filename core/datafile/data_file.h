// A data file opened for block access.
#pragma once

#include <cstdint>

#include "core/datafile/block.h"
#include "core/datafile/block_cache.h"
#include "core/datafile/block_writer.h"
#include "platform/afx/file.h"
#include "core/report/job_report.h"

// The next block number that allocation hands out from `next` (advancing it), or -1 after
// message 5 to `report` once kMaxBlockNumber has been handed out.
int TakeBlockNumber(WORD& next, CJobReport& report);

// Reads, writes and allocates 236-byte blocks. Errors are reported here, by message box,
// and the operation gives -1; the caller only turns -1 into an empty link and goes on.
// Blocks are read through a cache of the file's pages (CBlockCache) and written through a
// buffer in reserved room (CBlockWriter); the file's own Read and Write go past both.
class CDataFile final : public CFile {
 public:
  CDataFile();
  ~CDataFile() override;

  // Block n into `block`: 236 when the whole block was read, -1 when it lies wholly or
  // partly beyond the end. A failed seek or read is raised, not caught.
  // Block numbers beyond 16 bits reach the blocks of a file too long for its own links,
  // which only the dump reads.
  int ReadBlock(DWORD n, Block& block);
  // Up to `count` bytes at `position` through the block cache: count, or fewer at the end
  // of the file (the old format's blocks are read so). A position that a seek would
  // refuse, or a failed read, is raised.
  UINT ReadBytes(LONG position, void* buffer, UINT count);
  // Block n from `block`: 236, or -1 after message 7 when the write fails. Writing block 0
  // (the header, which its writer puts last) first sends every buffered block to the file,
  // so the header is never counted written while the blocks before it wait in a buffer.
  int WriteBlock(WORD n, const Block& block);
  // A new empty block at m_nNextBlock: its number, or -1 after message 5 (the block limit
  // of 60000 is reached) or message 7 (its write failed; the number is used up).
  int AllocBlock();
  // Sends buffered blocks to the file: 0, or -1 after message 7.
  int FlushBlocks();
  // Puts the blocks written, and the name of the file m_strPathName names, on stable
  // storage: 0, or -1 after message 7.
  int SyncBlocks();
  // Takes over the other file's m_nNextBlock and m_strPathName; the open file stays.
  CDataFile& CopyIdentity(const CDataFile& other);

  // Ours: how much of the file the block reads keep in memory, chosen by who opens it for
  // the way it reads (CBlockCache::Extent; the chains', unless chosen). The choice stays
  // when the file is closed and opened again, as a conversion does with its source.
  void KeepInCache(CBlockCache::Extent extent) { m_cache.SetExtent(extent); }
  // Ours: the blocks written go to the disk while the writing goes on, for a file that is
  // synced when it is complete; chosen for each open, after it.
  void SendAhead(bool on) { m_writer.SendAhead(on); }
  // Ours: reserves room for `count` blocks from block 0 on: only a hint, which the block
  // writes do without when the room cannot be had.
  void ReserveBlocks(DWORD count) { m_writer.Reserve(static_cast<std::uint64_t>(count) * kBlockSize); }

  // Ours: where the block errors' message boxes go (the program's, unless a run keeps
  // its messages itself).
  void ReportTo(CJobReport& report) { m_report = &report; }

  // The file's own operations, with the buffered blocks counted in: the length includes
  // them (and not the room reserved beyond them); a new length, Flush and Close send them
  // to the file first.
  DWORD GetLength() const override;
  void SetLength(DWORD newLength) override;
  void Flush() override;
  void Close() override;

  WORD m_nNextBlock = 1;
  CString m_strPathName;

 private:
  CJobReport* m_report = &ProgressReport();
  CBlockCache m_cache;
  CBlockWriter m_writer;
};
