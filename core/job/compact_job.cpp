#include "core/job/compact_job.h"

#include <sys/stat.h>

#include <cstring>

#include "core/job/seekable_destination.h"
#include "core/conversion/conversion_file.h"
#include "core/conversion/old_file_conversion.h"
#include "core/datafile/file_made_from.h"
#include "core/datafile/folder_entry_sync.h"
#include "core/datafile/new_destination.h"
#include "core/datafile/same_file.h"
#include "core/dump/dump_driver.h"
#include "core/text/standard_output.h"
#include "core/walk/chain_walk.h"

#include "platform/afx/failure_reason.h"
#include "platform/afx/winapp.h"
#include "platform/win/user/user_host.h"
#include "core/report/messages.h"
#include "core/report/progress.h"

using namespace layout;

namespace {

void WaitCursor(int code) {
  if (CWinApp* app = AfxGetApp()) app->DoWaitCursor(code);
}

// Empties the destination that its open left as it was; a device has nothing to empty.
void EmptyDestination(CDataFile& file) {
  struct stat st {};
  if (::fstat(file.m_hFile, &st) == 0 && S_ISREG(st.st_mode)) file.SetLength(0);
}

}  // namespace

CCompactJob::CCompactJob() = default;

CCompactJob::~CCompactJob() {
  ClearFolders();
  // A command that an error ended midway, in the conversion or after it, leaves no
  // temporary file behind either.
  try {
    old_file::RemoveTemporaryFile();
  } catch (const CFileException&) {
    // A destructor cannot report; the run that failed has reported already.
  }
  // Members go in reverse order: the destination, then the source.
}

BOOL CCompactJob::OpenFiles(LPCSTR source, LPCSTR destination, const Files& files) {
  m_inFile.KeepInCache(files.sourceReads);
  if (!m_inFile.Open(source, CFile::modeRead, &m_openError)) {
    const CFailureReason reason(m_openError.m_lOsError);
    ReportErrorText(CString("Cannot open ") + source, MB_ICONEXCLAMATION);
    return FALSE;
  }
  m_inFile.m_strPathName = source;
  // Creating the destination empties it: when it is the source under another name (a
  // link, another spelling of the path, standard output open on it), that would destroy
  // what the run is to save.
  if (IsSameFile(m_inFile, destination, m_bToStandardOutput)) {
    ReportErrorText("In and Out files must be different.", MB_ICONEXCLAMATION);
    return FALSE;
  }
  // What is made from the source is no more open to others than the source is.
  m_destinationMade = false;
  const BOOL opened = m_bToStandardOutput ? OpenStandardOutput(m_outFile, destination, &m_createError)
                                          : CreateMadeFrom(m_outFile, destination, m_inFile, files.destinationFlags,
                                                           &m_createError, &m_destinationMade);
  if (!opened || (files.destinationMustSeek && !RequireSeek(m_outFile, &m_createError))) {
    const CFailureReason reason(m_createError.m_lOsError);
    ReportErrorText(CString("Cannot create ") + destination, MB_ICONEXCLAMATION);
    return FALSE;
  }
  m_outFile.m_strPathName = destination;
  // A result that is synced at the end goes to the disk as it is written.
  m_outFile.SendAhead(m_bSyncResult);
  return TRUE;
}

// Both commands run alike: files open, the wait cursor, the log cleared and started, the
// work, the beep and the closing line, the files closed.
int CCompactJob::RunCommand(LPCSTR source, LPCSTR destination, const Files& files, UINT startMessage,
                            UINT endMessage, int (CCompactJob::*work)()) {
  if (!OpenFiles(source, destination, files)) return 0;
  CNewDestination made(m_outFile, destination, m_bRemoveUnwritten && m_destinationMade);
  WaitCursor(1);
  LogMessage(0);
  LogMessage(startMessage, source);
  const int result = (this->*work)();
  if (result) made.Keep();
  made.RemoveIfEmpty();
  MessageBeep(MB_ICONEXCLAMATION);
  LogMessage(endMessage);
  m_inFile.Close();
  m_outFile.Close();
  WaitCursor(-1);
  return result;
}

int CCompactJob::Compact(LPCSTR source, LPCSTR destination) {
  // The header goes to block 0 last, so the destination must seek. It is emptied only
  // when the compaction starts to write it (DoCompact): a run that fails before, in the
  // conversion say, leaves it as it was.
  return RunCommand(source, destination,
                    Files{CBlockCache::Extent::Chains, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite,
                          true},
                    msg::Compacting, msg::CompactionComplete, &CCompactJob::DoCompact);
}

int CCompactJob::Dump(LPCSTR source, LPCSTR destination) {
  // The dump reads the blocks in file order.
  return RunCommand(source, destination,
                    Files{CBlockCache::Extent::FromStartToEnd, CFile::modeCreate | CFile::modeWrite, false},
                    msg::StartingDump, msg::FinishedDump, &CCompactJob::DoDump);
}

int CCompactJob::DoDump() {
  const bool toStandardOutput = m_bToStandardOutput != FALSE;
  const int result = DumpBlocks(m_inFile, m_outFile, {toStandardOutput, m_bSyncResult != FALSE});
  // The text is on the disk before the dump says it is finished; a failure there is a
  // failed write of the text, which ends the command. Standard output was not created
  // here: it has no folder entry of this run's.
  if (m_bSyncResult) SyncWithFolderEntry(m_outFile, toStandardOutput ? nullptr : LPCSTR{m_outFile.m_strPathName});
  return result;
}

int CCompactJob::ConvertOldFile(WORD storedCount) { return old_file::Convert(m_inFile, storedCount, ProgressReport()); }

int CCompactJob::DoCompact() {
  ClearFolders();
  CChainWalk walk(m_inFile, *this, ProgressReport());
  const CChainWalk::Result walked = walk.Run(CChainWalk::Conversion::TemporaryFile);
  int result = 0;
  if (walked.outcome == CChainWalk::Outcome::Walked) {
    Set(m_header, header::blockCount, m_outFile.m_nNextBlock);
    Set(m_header, header::clearedWord26, 0);
    Set(m_header, header::clearedWord12, 0);
    std::memcpy(m_header + header::kMagicOffset, header::kMagic, 4);
    Set(m_header, header::version, header::kCurrentVersion);
    Block block;
    block.SetKind(kHeader);
    std::memcpy(block.Payload(), m_header, header::kSize);
    result = m_outFile.WriteBlock(0, block) == -1 ? 0 : 1;
    // The new file is on the disk before the compaction says it is complete: a user may
    // delete the damaged source next. A failure there is a failed write of the header.
    if (result == 1 && m_bSyncResult && m_outFile.SyncBlocks() == -1) result = 0;
  }
  // A conversion's file goes, whether the conversion or the compaction failed or not.
  old_file::RemoveTemporaryFile();
  return result;
}

void CCompactJob::HeaderAccepted(const Block& block, WORD wholeBlocks) {
  std::memcpy(m_header, block.Payload(), header::kSize);
  Set(m_header, header::blockCount, wholeBlocks);
  // Only now, with the source read and converted, does the destination give up what it
  // held. A file mostly compacts to about its own length: room for that much at once, so
  // that the new file is seldom trimmed at the end (only a hint: beyond it, or without it,
  // the writes reserve their own room).
  EmptyDestination(m_outFile);
  m_outFile.ReserveBlocks(wholeBlocks);
}
