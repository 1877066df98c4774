#include "platform/win/kernel/global_memory.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

// Blocks of one heap, by handle: handle h is entry h - 1, so 0 is never a block.
class BlockTable {
 public:
  BlockTable(unsigned blockLimit, DWORD byteLimit) : blockLimit_(blockLimit), byteLimit_(byteLimit) {}

  WORD Allocate(UINT flags, DWORD size, DWORD largest) {
    if (size > largest || size > byteLimit_ - bytesInUse_) return 0;
    size_t index = 0;
    while (index < blocks_.size() && blocks_[index].bytes != nullptr) ++index;
    if (index == blockLimit_) return 0;
    // A block of 0 bytes still has an address of its own.
    std::unique_ptr<unsigned char[]> bytes(new (std::nothrow) unsigned char[size != 0 ? size : 1]);
    if (bytes == nullptr) return 0;
    // Blocks the caller did not ask to be zeroed hold an arbitrary pattern, so that a
    // reliance on zeroes shows.
    std::memset(bytes.get(), (flags & GMEM_ZEROINIT) != 0 ? 0 : 0xCD, size);
    if (index == blocks_.size()) blocks_.emplace_back();
    blocks_[index] = {std::move(bytes), size, 0};
    bytesInUse_ += size;
    return static_cast<WORD>(index + 1);
  }

  LPVOID Lock(WORD handle) {
    Block* block = Find(handle);
    if (block == nullptr) return nullptr;
    ++block->locks;
    return block->bytes.get();
  }

  BOOL Unlock(WORD handle) {
    Block* block = Find(handle);
    if (block == nullptr || block->locks == 0) return FALSE;
    return --block->locks != 0;
  }

  DWORD Size(WORD handle) {
    const Block* block = Find(handle);
    return block != nullptr ? block->size : 0;
  }

  WORD Free(WORD handle) {
    Block* block = Find(handle);
    if (block == nullptr) return handle;
    bytesInUse_ -= block->size;
    *block = Block();
    return 0;
  }

 private:
  struct Block {
    std::unique_ptr<unsigned char[]> bytes;
    DWORD size = 0;
    unsigned locks = 0;
  };

  Block* Find(WORD handle) {
    if (handle == 0 || handle > blocks_.size()) return nullptr;
    Block& block = blocks_[handle - 1];
    return block.bytes != nullptr ? &block : nullptr;
  }

  unsigned blockLimit_;
  DWORD byteLimit_;
  DWORD bytesInUse_ = 0;
  std::vector<Block> blocks_;
};

BlockTable& GlobalHeap() {
  static BlockTable heap(win::kGlobalBlockLimit, 0xFFFFFFFF);
  return heap;
}

BlockTable& LocalHeap() {
  // Handles are numbers below the segment's size, so the table never holds more blocks.
  static BlockTable heap(0xFFFF, win::kLocalHeapSize);
  return heap;
}

}  // namespace

// Stands for GlobalAlloc: keeps GMEM_ZEROINIT and the platform's limits; every block is
// shareable (GMEM_DDESHARE changes nothing, there being one process) and none moves or is
// discarded, so GMEM_MOVEABLE changes nothing either.
HGLOBAL GlobalAlloc(UINT flags, DWORD size) { return GlobalHeap().Allocate(flags, size, win::kLargestGlobalBlock); }

// Stands for GlobalLock: keeps the lock count; the address never changes.
LPVOID GlobalLock(HGLOBAL block) { return GlobalHeap().Lock(block); }

// Stands for GlobalUnlock: keeps the lock count.
BOOL GlobalUnlock(HGLOBAL block) { return GlobalHeap().Unlock(block); }

// Stands for GlobalSize: the size asked for, not rounded up.
DWORD GlobalSize(HGLOBAL block) { return GlobalHeap().Size(block); }

// Stands for GlobalFree: frees locked blocks too, as the platform does.
HGLOBAL GlobalFree(HGLOBAL block) { return GlobalHeap().Free(block); }

// Stands for LocalAlloc: keeps LMEM_ZEROINIT and the size of one data segment for all
// blocks together (without the platform's own overhead); none moves.
HLOCAL LocalAlloc(UINT flags, UINT size) { return LocalHeap().Allocate(flags, size, win::kLocalHeapSize); }

// Stands for LocalLock: keeps the lock count; the address never changes.
LPVOID LocalLock(HLOCAL block) { return LocalHeap().Lock(block); }

// Stands for LocalUnlock: keeps the lock count.
BOOL LocalUnlock(HLOCAL block) { return LocalHeap().Unlock(block); }

// Stands for LocalFree: frees locked blocks too.
HLOCAL LocalFree(HLOCAL block) { return LocalHeap().Free(block); }
