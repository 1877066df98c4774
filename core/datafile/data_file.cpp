#include "core/datafile/data_file.h"

#include <algorithm>
#include <cerrno>

#include "core/datafile/folder_entry_sync.h"
#include "core/report/messages.h"
#include "core/report/progress.h"
#include "platform/afx/failure_reason.h"

namespace {

// Runs a write step of the file: 0, or -1 after message 7 when it raised a file error.
template <typename Step>
int ReportingWriteErrors(CJobReport& report, Step step) {
  try {
    step();
  } catch (const CFileException& e) {
    const CFailureReason reason(e.m_lOsError);
    report.Error(msg::ErrorWritingOutput);
    return -1;
  }
  return 0;
}

// A block's position is checked as a seek to it would be, before the read or write: a
// file that is not open, or a position beyond what a LONG holds, raises badSeek.
void CheckPosition(const CFile& file, LONG position) {
  if (!file.IsOpen() || position < 0) throw CFileException(CFileException::badSeek, EINVAL);
}

}  // namespace

CDataFile::CDataFile() : m_cache(*this), m_writer(*this) {}

CDataFile::~CDataFile() {
  if (!IsOpen()) return;
  try {
    Close();
  } catch (const CFileException&) {
    // A destructor cannot report; an owner that cares closes the file itself.
  }
}

UINT CDataFile::ReadBytes(LONG position, void* buffer, UINT count) {
  CheckPosition(*this, position);
  return m_cache.Read(static_cast<std::uint64_t>(position), static_cast<BYTE*>(buffer), count);
}

int CDataFile::ReadBlock(DWORD n, Block& block) {
  ShowProgressInTime();
  return ReadBytes(static_cast<LONG>(n * kBlockSize), block.bytes, kBlockSize) == kBlockSize
             ? static_cast<int>(kBlockSize)
             : -1;
}

int CDataFile::WriteBlock(WORD n, const Block& block) {
  ShowProgressInTime();
  const LONG position = static_cast<LONG>(n * kBlockSize);
  CheckPosition(*this, position);
  const int failed = ReportingWriteErrors(*m_report, [&] {
    if (n == 0) Flush();
    m_writer.Write(static_cast<std::uint64_t>(position), block.bytes, kBlockSize);
    if (n == 0) Flush();
  });
  return failed == -1 ? -1 : static_cast<int>(kBlockSize);
}

int TakeBlockNumber(WORD& next, CJobReport& report) {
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
  return ReportingWriteErrors(*m_report, [this] {
    m_writer.Finish();
    SyncWithFolderEntry(*this, m_strPathName);
  });
}

CDataFile& CDataFile::CopyIdentity(const CDataFile& other) {
  m_nNextBlock = other.m_nNextBlock;
  m_strPathName = other.m_strPathName;
  return *this;
}

DWORD CDataFile::GetLength() const {
  return static_cast<DWORD>(std::min<std::uint64_t>(m_writer.Length(CFile::GetLength()), UINT32_MAX));
}

void CDataFile::SetLength(DWORD newLength) {
  // The room reserved so far is measured against the file as it was before.
  m_writer.Start();
  m_writer.Flush();
  CFile::SetLength(newLength);
  m_writer.Cut(newLength);
}

void CDataFile::Flush() { m_writer.Flush(); }

void CDataFile::Close() {
  if (!IsOpen()) return;
  int osError = 0;
  try {
    m_writer.Finish();
  } catch (const CFileException& e) {
    osError = e.m_lOsError;
  }
  m_writer.Reset();
  m_cache.Reset();
  try {
    CFile::Close();
  } catch (const CFileException& e) {
    if (osError == 0) osError = e.m_lOsError;
  }
  if (osError != 0) CFileException::ThrowOsError(osError);
}
