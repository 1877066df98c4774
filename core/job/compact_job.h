// The job of one Compact or Dump command.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/datafile/data_file.h"
#include "core/datafile/record_layout.h"
#include "platform/afx/object.h"
#include "core/walk/chain_visitor.h"

class CCompactJob : public CObject, private CChainVisitor {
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

  // Copies the chain that starts at `head`, with the note chains of its entries, into
  // newly allocated destination blocks, as the chain walk follows it: the chain's new
  // first block, 0 for an empty chain, -1 when not even the first block could be
  // allocated.
  int TransferChain(WORD head, WORD kind, LPCSTR name);
  // Ends a broken transfer at the last block written (0: none).
  void EndPartialChain(WORD last, const Block& lastBlock);
  // Stores the new head of an entry's note chain in the block about to be written.
  void RelinkNotes(Block& block, UINT headOffset, int newHead);
  // Writes m_folders as a new Folder chain: 1 when all of it was written, else 0.
  int WriteFolderList();
  void ClearFolders();

  // Rewrites a version-114 source into a temporary file of the current layout and makes
  // it the job's source: nonzero on success.
  int ConvertOldFile(WORD storedCount);

  using FolderEntry = std::array<BYTE, layout::folder_entry::kSize>;

  // Ours: whether the result is put on stable storage before the closing message (the
  // command-line tool can leave that to the system, for scratch work).
  BOOL m_bSyncResult = TRUE;
  // Ours: the destination is the program's standard output (the command line's "-"),
  // written as it stands; its name only names it in messages.
  BOOL m_bToStandardOutput = FALSE;
  // Ours: a destination that the run made (no file of its name was there) and left empty,
  // failing before it wrote anything, is removed. The command-line tool asks for it; the
  // window's commands leave the file, as the program always did.
  BOOL m_bRemoveUnwritten = FALSE;
  // Ours: why the source could not be opened and why the destination could not be
  // created (m_cause none when it was, or when the run did not get that far), for the
  // command-line tool to tell.
  CFileException m_openError;
  CFileException m_createError;

  BYTE m_header[layout::header::kSize] = {};
  CDataFile m_inFile;
  CDataFile m_outFile;
  std::vector<FolderEntry> m_folders;

 private:
  // How a command's work reads its source and writes its destination.
  struct Files {
    CBlockCache::Extent sourceReads;  // what of the source its block reads keep
    UINT destinationFlags;            // CFile's open flags
    bool destinationMustSeek;         // written out of order: a pipe is refused
  };
  // Opens a source and creates a destination as both commands do: TRUE when both are
  // open, after reporting the failure otherwise.
  BOOL OpenFiles(LPCSTR source, LPCSTR destination, const Files& files);
  // Runs a command on its two files and gives the result of its work, 0 when the files
  // could not be opened.
  int RunCommand(LPCSTR source, LPCSTR destination, const Files& files, UINT startMessage, UINT endMessage,
                 int (CCompactJob::*work)());
  // The compaction as the chain walk's visitor: the folder entries kept, and every
  // chain copied block by block into the destination.
  void HeaderRead(const Block&) override {}
  void HeaderAccepted(const Block& block, WORD wholeBlocks) override;
  void FolderListStarted(WORD) override {}
  void FolderBlockTaken(WORD, const Block&) override {}
  void FolderKept(WORD number, UINT slot, const BYTE* entry, WORD tasksHead) override;
  BOOL FolderListEnded() override;
  BOOL ChainStarted(const WalkedChain& chain) override;
  BOOL BlockTaken(WORD number, Block& block) override;
  BOOL BlockDone(WORD number) override;
  void ChainBroken(ChainBreak why, WORD from, WORD to) override;
  int ChainEnded(const WalkedChain& chain) override;

  // A chain being copied: its first block, the block to write next and the walk's copy of
  // it, which is relinked in place, and the last block written.
  struct Transfer {
    int first = -1;
    WORD cur = 0;
    WORD nextOut = 0;
    Block* block = nullptr;
    WORD last = 0;
    const Block* lastBlock = nullptr;
  };
  // The transfers in progress, innermost last: a chain and one entry's notes.
  std::vector<Transfer> m_transfers;
  // Whether this run's open of the destination made it.
  bool m_destinationMade = false;
};
