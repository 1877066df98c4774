// The block: the 236-byte unit of a data file, an 8-byte block header and a 228-byte
// payload. Block n lies at byte n * 236; block 0 is the header block, so 0 means "none"
// in every link.
#pragma once

#include <cstring>

#include "core/datafile/little_endian.h"

constexpr UINT kBlockSize = 236;
constexpr UINT kBlockHeaderSize = 8;
constexpr UINT kPayloadSize = kBlockSize - kBlockHeaderSize;

// Record kinds, one bit each; bit 0 of a block's kind marks a deleted block.
enum RecordKind : WORD {
  kNote = 2,
  kHeader = 4,
  kTask = 8,
  kFolder = 16,
  kType = 32,
  kContact = 64,
  kCalendar = 128,
  kBlockedOutDate = 512,
};
constexpr WORD kDeletedFlag = 1;

// The highest block number that allocation hands out.
constexpr WORD kMaxBlockNumber = 60000;

// The number of whole blocks of `size` bytes in `length` bytes, as a 16-bit count: a file
// longer than that counts as 65535 blocks, since no link can name a block past them.
constexpr WORD WholeBlocks(DWORD length, UINT size) {
  const DWORD blocks = length / size;
  return blocks > 0xFFFF ? static_cast<WORD>(0xFFFF) : static_cast<WORD>(blocks);
}

// A block image: header fields by name, the payload, and its entry slots.
struct Block {
  BYTE bytes[kBlockSize] = {};

  WORD Kind() const { return ReadWord(bytes + 0); }
  WORD Next() const { return ReadWord(bytes + 2); }
  WORD Prev() const { return ReadWord(bytes + 4); }
  WORD Count() const { return ReadWord(bytes + 6); }
  void SetKind(WORD value) { WriteWord(bytes + 0, value); }
  void SetNext(WORD value) { WriteWord(bytes + 2, value); }
  void SetPrev(WORD value) { WriteWord(bytes + 4, value); }
  void SetCount(WORD value) { WriteWord(bytes + 6, value); }

  BYTE* Payload() { return bytes + kBlockHeaderSize; }
  const BYTE* Payload() const { return bytes + kBlockHeaderSize; }

  // Entry slot `slot` of a payload of `entrySize`-byte entries. Callers bound `slot` by the
  // kind's entries per block, so an entry never reaches past the payload.
  BYTE* Entry(UINT slot, UINT entrySize) { return Payload() + slot * entrySize; }
  const BYTE* Entry(UINT slot, UINT entrySize) const { return Payload() + slot * entrySize; }

  void Clear() { std::memset(bytes, 0, sizeof bytes); }
};
