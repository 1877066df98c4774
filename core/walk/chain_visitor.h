// Who is told, as the chain walk runs, what it reaches: the folder list and its entries,
// each chain with its owner, each block a chain takes with the bytes read, and where and
// why a chain breaks.
#pragma once

#include "core/datafile/block.h"

// What names a chain: a head field of the header (slot: the field's offset in the header
// record), the entry of a folder, task, type or contact by its block and slot, or nothing
// (a chain walked on its own).
struct ChainOwner {
  enum class Kind { None, Header, Folder, Task, Type, Contact };
  Kind kind = Kind::None;
  WORD block = 0;
  UINT slot = 0;
  // Where the head link lies in the owner's block (for the header, in the header record).
  UINT headOffset = 0;
};

struct WalkedChain {
  WORD head;
  WORD kind;
  LPCSTR name;  // as the messages name it: "types", "tasks for Inbox", "notes for task Call"
  ChainOwner owner;
};

// Why a chain ended before its last link.
enum class ChainBreak {
  Loop,        // its next block is one it took already
  Unreadable,  // its next block lies beyond the end of the file
  WrongKind,   // its next block is of another kind
  Refused,     // the visitor could not go on (no block left for it, a write failed)
};

class CChainVisitor {
 public:
  // Block 0 as first read, before it is checked or converted.
  virtual void HeaderRead(const Block& block) = 0;
  // The header was accepted: block 0 of the file walked (after a conversion, of the
  // converted file) and its block count as the file's length gives it.
  virtual void HeaderAccepted(const Block& block, WORD wholeBlocks) = 0;

  // The folder list is walked first, from the header's foldersHead (0 included); each
  // block it takes, in order, and each entry it keeps with the head its task chain got
  // (the second fixed entry as read); then FolderListEnded, where FALSE ends the walk.
  virtual void FolderListStarted(WORD head) = 0;
  virtual void FolderBlockTaken(WORD number, const Block& block) = 0;
  virtual void FolderKept(WORD number, UINT slot, const BYTE* entry, WORD tasksHead) = 0;
  virtual BOOL FolderListEnded() = 0;

  // Every chain with a head is started and ended, in pairs, an entry's note chains inside
  // the chain whose block holds the entry. FALSE from ChainStarted: the chain is not
  // followed. Each block it takes comes to BlockTaken once its kind and place are
  // accepted (FALSE ends the chain there), then its entries' note chains, then BlockDone
  // (FALSE ends the chain there). A chain that ends early comes to ChainBroken, after its
  // message is reported. ChainEnded gives the chain's result: its new first block, or -1
  // when it could not be kept at all.
  // The block BlockTaken gets is the walk's own copy, the visitor's to change (the walk
  // took its next link and reads its entries' note heads each just before walking that
  // chain); it stays where it is, unchanged by the walk, until the chain's next block
  // has been taken, and the chain's last block taken until the chain has ended.
  virtual BOOL ChainStarted(const WalkedChain& chain) = 0;
  virtual BOOL BlockTaken(WORD number, Block& block) = 0;
  virtual BOOL BlockDone(WORD number) = 0;
  // `from` is the chain's block whose link led to `to` (0: the head named it); when the
  // visitor refused, `to` is the block it refused at.
  virtual void ChainBroken(ChainBreak why, WORD from, WORD to) = 0;
  virtual int ChainEnded(const WalkedChain& chain) = 0;

 protected:
  ~CChainVisitor() = default;
};
