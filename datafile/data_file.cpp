/*
 * Moves whole blocks between a file and memory by number, and hands out numbers for new ones.
 * Write, flush and sync errors pass through ReportingWriteErrors, which reports them and gives -1,
 * while seek and read errors reach the caller as exceptions. AllocBlock takes its number from
 * m_nNextBlock and writes an empty block there at once.
 */
#include "datafile/data_file.h"

#include "report/messages.h"
#include "report/progress.h"

namespace {

// Runs a write step of the file: 0, or -1 after message 7 when it raised a file error.
template <typename Step>
int ReportingWriteErrors(CJobReport& report, Step step) {
  try {
    step();
  } catch (const CFileException&) {
    report.Error(msg::ErrorWritingOutput);
    return -1;
  }
  return 0;
}

}  // namespace

int CDataFile::ReadBlock(DWORD n, Block& block) {
  ShowProgressInTime();
  Seek(static_cast<LONG>(n * kBlockSize), CFile::begin);
  return Read(block.bytes, kBlockSize) == kBlockSize ? static_cast<int>(kBlockSize) : -1;
}

int CDataFile::WriteBlock(WORD n, const Block& block) {
  ShowProgressInTime();
  Seek(static_cast<LONG>(n * kBlockSize), CFile::begin);
  const int failed = ReportingWriteErrors(*m_report, [&] {
    if (n == 0) Flush();
    Write(block.bytes, kBlockSize);
    // Sends the header itself out too, so an error in doing so is still reported by this call.
    if (n == 0) Flush();
  });
  return failed == -1 ? -1 : static_cast<int>(kBlockSize);
}

int TakeBlockNumber(WORD& next, CJobReport& report) {
  // Block 60000 is still handed out; next is then 60001 and stays there, so later calls fail too.
  if (next > kMaxBlockNumber) {
    report.Error(msg::OutOfDiskSpace);
    return -1;
  }
  return next++;
}

int CDataFile::AllocBlock() {
  const int n = TakeBlockNumber(m_nNextBlock, *m_report);
  if (n == -1) return -1;
  static const Block empty;
  return WriteBlock(static_cast<WORD>(n), empty) == -1 ? -1 : n;
}

int CDataFile::FlushBlocks() {
  return ReportingWriteErrors(*m_report, [this] { Flush(); });
}

int CDataFile::SyncBlocks() {
  return ReportingWriteErrors(*m_report, [this] { Sync(); });
}

CDataFile& CDataFile::CopyIdentity(const CDataFile& other) {
  m_nNextBlock = other.m_nNextBlock;
  m_strPathName = other.m_strPathName;
  return *this;
}
