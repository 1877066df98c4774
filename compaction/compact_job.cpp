#include "compaction/compact_job.h"

#include <vector>

#include "conversion/conversion_file.h"
#include "conversion/old_file_conversion.h"
#include "dump/dump_driver.h"

#include "platform/afx/winapp.h"
#include "platform/win/user/user_host.h"
#include "report/messages.h"
#include "report/progress.h"

using namespace layout;

namespace {

void WaitCursor(int code) {
  if (CWinApp* app = AfxGetApp()) app->DoWaitCursor(code);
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

BOOL CCompactJob::OpenFiles(LPCSTR source, UINT sourceFlags, LPCSTR destination, UINT destinationFlags) {
  if (!m_inFile.Open(source, sourceFlags)) {
    ReportErrorText(CString("Cannot open ") + source, MB_ICONEXCLAMATION);
    return FALSE;
  }
  m_inFile.m_strPathName = source;
  // A result that is synced at the end goes to the disk as it is written.
  if (m_bSyncResult) destinationFlags |= CFile::osWritebackAhead;
  if (m_bToStandardOutput) destinationFlags |= CFile::modeStandardOutput;
  // Creating the destination empties it: when it is the source under another name (a
  // link, another spelling of the path, standard output open on it), that would destroy
  // what the run is to save.
  if (m_inFile.IsSameFile(destination, destinationFlags)) {
    ReportErrorText("In and Out files must be different.", MB_ICONEXCLAMATION);
    return FALSE;
  }
  // What is made from the source is no more open to others than the source is.
  m_outFile.SetCreatePermissions(m_inFile.PermissionsForCopy());
  if (!m_outFile.Open(destination, destinationFlags, &m_createError)) {
    ReportErrorText(CString("Cannot create ") + destination, MB_ICONEXCLAMATION);
    return FALSE;
  }
  m_outFile.m_strPathName = destination;
  return TRUE;
}

// Both commands run alike: files open, the wait cursor, the log cleared and started, the
// work, the beep and the closing line, the files closed.
int CCompactJob::RunCommand(LPCSTR source, UINT sourceFlags, LPCSTR destination, UINT destinationFlags,
                            UINT startMessage, UINT endMessage, int (CCompactJob::*work)()) {
  if (!OpenFiles(source, sourceFlags, destination, destinationFlags)) return 0;
  WaitCursor(1);
  LogMessage(0);
  LogMessage(startMessage, source);
  const int result = (this->*work)();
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
  return RunCommand(source, CFile::modeRead, destination,
                    CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite | CFile::modeRequireSeek,
                    msg::Compacting, msg::CompactionComplete, &CCompactJob::DoCompact);
}

int CCompactJob::Dump(LPCSTR source, LPCSTR destination) {
  // The dump reads the blocks in file order.
  return RunCommand(source, CFile::modeRead | CFile::osSequentialScan, destination,
                    CFile::modeCreate | CFile::modeWrite, msg::StartingDump, msg::FinishedDump, &CCompactJob::DoDump);
}

int CCompactJob::DoDump() {
  const int result = DumpBlocks(m_inFile, m_outFile);
  // The text is on the disk before the dump says it is finished; a failure there is a
  // failed write of the text, which ends the command.
  if (m_bSyncResult) m_outFile.Sync();
  return result;
}

// A run that keeps nothing leaves no conversion file behind either.
int CCompactJob::ConvertOldFile(WORD storedCount) {
  return old_file::Convert(m_inFile, storedCount, m_outFile.KeepsNothing());
}

int CCompactJob::ReadOldBlock(WORD i, BYTE* buffer) { return old_file::ReadBlock(m_inFile, i, buffer); }

int CCompactJob::DoCompact() {
  Block block;
  if (m_inFile.ReadBlock(0, block) == -1) {
    LogMessage(msg::ErrorReadingInput);
    return 0;
  }
  const BYTE* record = block.Payload();
  if (!(block.Kind() & kHeader) && std::memcmp(record, header::kMagic, 4) != 0) {
    LogMessage(msg::InvalidInputFile);
    return 0;
  }
  bool converted = false;
  if (Get(record, header::version) == header::kOldVersion) {
    LogMessage(msg::ConvertingOldFile);
    // A conversion that fails leaves no temporary file behind, whatever it had written.
    if (!ConvertOldFile(Get(record, header::blockCount))) {
      old_file::RemoveTemporaryFile();
      LogMessage(msg::ErrorConverting);
      return 0;
    }
    if (m_inFile.ReadBlock(0, block) == -1) {
      old_file::RemoveTemporaryFile();
      LogMessage(msg::ErrorReadingInput);
      return 0;
    }
    converted = true;
  }

  const WORD stored = Get(record, header::blockCount);
  const WORD actual = WholeBlocks(m_inFile.GetLength(), kBlockSize);
  std::memcpy(m_header, record, header::kSize);
  if (stored != actual) {
    LogMessage(msg::CorrectingFileInformation);
    Set(m_header, header::blockCount, actual);
  }

  // Only now, with the source read and converted, does the destination give up what it
  // held. A file mostly compacts to about its own length: room for that much at once, so
  // that the new file is seldom trimmed at the end (only a hint: beyond it, or without it,
  // the writes reserve their own room).
  if (!m_outFile.KeepsNothing()) {
    m_outFile.Empty();
    m_outFile.Seek(0, CFile::begin);
    m_outFile.ReserveRoom(static_cast<DWORD>(actual) * kBlockSize);
  }

  ClearFolders();
  if (m_chainObserver) m_chainObserver->ChainStarted(Get(m_header, header::foldersHead), kFolder, "folders");
  WalkFolderList(block, stored);
  if (m_chainObserver) m_chainObserver->ChainEnded();

  int result = 0;
  if (WriteFolderList()) {
    struct HeaderChain {
      WordField head;
      WORD kind;
      LPCSTR name;
      UINT failure;
    };
    static constexpr HeaderChain kChains[] = {
        {header::typesHead, kType, "types", msg::ErrorWritingTypes},
        {header::blockedHead, kBlockedOutDate, "blocked out dates", msg::ErrorWritingBlockedOutDates},
        {header::calendarsHead, kCalendar, "calendars", msg::ErrorWritingCalendars},
        {header::contactsHead, kContact, "contacts", msg::ErrorWritingContacts},
    };
    for (const HeaderChain& chain : kChains) {
      int head = TransferChain(Get(m_header, chain.head), chain.kind, chain.name);
      if (head == -1) {
        LogMessage(chain.failure);
        head = 0;
      }
      Set(m_header, chain.head, static_cast<WORD>(head));
    }

    Set(m_header, header::blockCount, m_outFile.m_nNextBlock);
    Set(m_header, header::clearedWord26, 0);
    Set(m_header, header::clearedWord12, 0);
    std::memcpy(m_header + header::kMagicOffset, header::kMagic, 4);
    Set(m_header, header::version, header::kCurrentVersion);
    block.Clear();
    block.SetKind(kHeader);
    std::memcpy(block.Payload(), m_header, header::kSize);
    result = m_outFile.WriteBlock(0, block) == -1 ? 0 : 1;
    // The new file is on the disk before the compaction says it is complete: a user may
    // delete the damaged source next. A failure there is a failed write of the header.
    if (result == 1 && m_bSyncResult && m_outFile.SyncBlocks() == -1) result = 0;
  }

  if (converted) old_file::RemoveTemporaryFile();
  return result;
}

void CCompactJob::TransferFolderTasks(BYTE* entry, WORD bound) {
  const CString title(Text(entry, folder_entry::title));
  int head = 0;
  if (Get(entry, folder_entry::tasksHead) > bound) {
    LogMessage(msg::TaskListCorrupted, title);
  } else {
    head = TransferChain(Get(entry, folder_entry::tasksHead), kTask, "tasks for " + title);
    if (head == -1) {
      LogMessage(msg::ErrorWritingFolderTasks, title);
      head = 0;
    }
  }
  Set(entry, folder_entry::tasksHead, static_cast<WORD>(head));
}

void CCompactJob::WalkFolderList(Block& block, WORD stored) {
  const WORD first = Get(m_header, header::foldersHead);
  if (first == 0 || m_inFile.ReadBlock(first, block) == -1) return;
  if (block.Kind() != kFolder) {
    LogMessage(msg::FoldersCorrupted);
    return;
  }
  if (m_chainObserver) m_chainObserver->BlockTaken(first, block);
  auto keep = [this](const BYTE* entry) {
    FolderEntry copy;
    std::memcpy(copy.data(), entry, copy.size());
    m_folders.push_back(copy);
  };

  // The two fixed entries: the first is checked against the count as the source header
  // stores it; the second is kept exactly as read.
  BYTE* fixed = block.Entry(0, folder_entry::kSize);
  TransferFolderTasks(fixed, stored);
  keep(fixed);
  keep(block.Entry(1, folder_entry::kSize));
  UINT count = block.Count();
  if (count < 2 || count > folder_entry::kPerBlock) {
    LogMessage(msg::FoldersCorrupted);
    return;
  }

  // A chain that loops back would be walked forever: it ends at a Folder block it has
  // already walked, and no chain has more Folder blocks than the file has blocks.
  const WORD blockCount = Get(m_header, header::blockCount);
  UINT blocksWalked = 1;
  std::vector<bool> walked(0x10000);
  walked[first] = true;
  for (UINT slot = 2;; slot = 0) {
    for (; slot < count; ++slot) {
      BYTE* entry = block.Entry(slot, folder_entry::kSize);
      if (Get(entry, folder_entry::folderMark) != folder_entry::kOrdinaryMark) {
        LogMessage(msg::FoldersCorrupted);
        return;
      }
      TransferFolderTasks(entry, blockCount);
      keep(entry);
    }
    const WORD next = block.Next();
    if (next > blockCount || (next != 0 && (walked[next] || ++blocksWalked > blockCount))) {
      LogMessage(msg::FoldersCorrupted);
      return;
    }
    if (next == 0) return;
    walked[next] = true;
    if (m_inFile.ReadBlock(next, block) == -1) {
      LogMessage(msg::ErrorReadingFolders, m_inFile.m_strPathName);
      return;
    }
    count = block.Count();
    if (count > folder_entry::kPerBlock || block.Kind() != kFolder) {
      LogMessage(msg::FoldersCorrupted);
      return;
    }
    if (m_chainObserver) m_chainObserver->BlockTaken(next, block);
  }
}
