// The job of one Compact or Dump command.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "compaction/chain_observer.h"
#include "datafile/data_file.h"
#include "datafile/record_layout.h"
#include "platform/afx/object.h"

class CCompactJob : public CObject {
 public:
  CCompactJob();
  ~CCompactJob() override;
  CCompactJob(const CCompactJob&) = delete;
  CCompactJob& operator=(const CCompactJob&) = delete;

  // Compacts `source` into a new file `destination`; reports everything itself. Gives
  // DoCompact's result (0 also when the files could not be opened), which the menu
  // command ignores and the command-line tool turns into its exit status.
  int Compact(LPCSTR source, LPCSTR destination);
  // 1 when the new header reached block 0 of the destination, else 0.
  int DoCompact();
  // Dumps every block of `source` as text into `destination`. Gives 1 when every block was
  // read, 0 when the files could not be opened or a block could not be read.
  int Dump(LPCSTR source, LPCSTR destination);
  int DoDump();

  // Copies the chain that starts at `head` into newly allocated destination blocks: the
  // chain's new first block, 0 for an empty chain, -1 when not even the first block could
  // be allocated.
  int TransferChain(WORD head, WORD kind, LPCSTR name);
  // Reports a broken transfer and ends the chain at the last block written (0: none).
  void EndPartialChain(LPCSTR name, WORD last, const Block& lastBlock);
  // Transfers the note chains of the entries of a block about to be written and stores
  // their new heads in it.
  void RelinkNotes(Block& block);
  void RelinkTaskNotes(Block& block);
  void RelinkTypeNotes(Block& block);
  void RelinkContactNotes(Block& block);
  // Writes m_folders as a new Folder chain: 1 when all of it was written, else 0.
  int WriteFolderList();
  void ClearFolders();

  // Rewrites a version-114 source into a temporary file of the current layout and makes
  // it the job's source: nonzero on success.
  int ConvertOldFile(WORD storedCount);
  int ReadOldBlock(WORD i, BYTE* buffer);

  using FolderEntry = std::array<BYTE, layout::folder_entry::kSize>;

  // Ours: whether the result is put on stable storage before the closing message (the
  // command-line tool can leave that to the system, for scratch work).
  BOOL m_bSyncResult = TRUE;
  // Ours: the destination is the program's standard output (the command line's "-"),
  // written as it stands; its name only names it in messages.
  BOOL m_bToStandardOutput = FALSE;
  // Ours: why the destination could not be created (m_cause none when it was, or when
  // the run did not get that far), for the command-line tool to tell.
  CFileException m_createError;

  BYTE m_header[layout::header::kSize] = {};
  CDataFile m_inFile;
  CDataFile m_outFile;
  std::vector<FolderEntry> m_folders;
  // Told of every source block a chain takes; null when no one listens.
  CChainObserver* m_chainObserver = nullptr;

 private:
  // Opens a source and creates a destination as both commands do: TRUE when both are
  // open, after reporting the failure otherwise.
  BOOL OpenFiles(LPCSTR source, UINT sourceFlags, LPCSTR destination, UINT destinationFlags);
  // Runs a command on its two files and gives the result of its work, 0 when the files
  // could not be opened.
  // `sourceFlags`, `destinationFlags`: how the work reads the source and writes the
  // destination (CFile's open flags).
  int RunCommand(LPCSTR source, UINT sourceFlags, LPCSTR destination, UINT destinationFlags, UINT startMessage,
                 UINT endMessage, int (CCompactJob::*work)());
  // The folder list walk: collects m_folders and transfers each folder's tasks.
  void WalkFolderList(Block& block, WORD stored);
  // Transfers the tasks of one folder entry and stores the new head in it. `bound` is the
  // block count its tasksHead is checked against.
  void TransferFolderTasks(BYTE* entry, WORD bound);

  // Source blocks already copied by the chain transfers in progress, one table per
  // nesting level (a chain and one entry's notes): block b is marked when
  // m_chainMarks[level][b] equals that level's current chain number.
  struct ChainMarks {
    std::vector<WORD> stamp;
    WORD chain = 0;
  };
  ChainMarks m_chainMarks[2];
  UINT m_transferDepth = 0;
};
