#include "datafile/data_file.h"

#include "report/messages.h"
#include "report/progress.h"

namespace {

// Runs a write step of the file: 0, or -1 after message 7 when it raised a file error.
template <typename Step>
int ReportingWriteErrors(Step step) {
  try {
    step();
  } catch (const CFileException&) {
    ReportError(msg::ErrorWritingOutput);
    return -1;
  }
  return 0;
}

}  // namespace

int CDataFile::ReadBlock(DWORD n, Block& block) {
  Seek(static_cast<LONG>(n * kBlockSize), CFile::begin);
  return Read(block.bytes, kBlockSize) == kBlockSize ? static_cast<int>(kBlockSize) : -1;
}

int CDataFile::WriteBlock(WORD n, const Block& block) {
  if (m_keepsNothing) return static_cast<int>(kBlockSize);
  Seek(static_cast<LONG>(n * kBlockSize), CFile::begin);
  const int failed = ReportingWriteErrors([&] {
    if (n == 0) Flush();
    Write(block.bytes, kBlockSize);
    if (n == 0) Flush();
  });
  return failed == -1 ? -1 : static_cast<int>(kBlockSize);
}

int CDataFile::AllocBlock() {
  if (m_nNextBlock > kMaxBlockNumber) {
    ReportError(msg::OutOfDiskSpace);
    return -1;
  }
  const WORD n = m_nNextBlock++;
  static const Block empty;
  return WriteBlock(n, empty) == -1 ? -1 : n;
}

int CDataFile::FlushBlocks() {
  if (m_keepsNothing) return 0;
  return ReportingWriteErrors([this] { Flush(); });
}

int CDataFile::SyncBlocks() {
  if (m_keepsNothing) return 0;
  return ReportingWriteErrors([this] { Sync(); });
}

CDataFile& CDataFile::CopyIdentity(const CDataFile& other) {
  m_nNextBlock = other.m_nNextBlock;
  m_strPathName = other.m_strPathName;
  return *this;
}
