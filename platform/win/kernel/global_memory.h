// Memory blocks named by handles: the global heap (shared with other programs, as DDE
// passes blocks) and the program's local heap.
#pragma once

#include "platform/win/kernel/win_types.h"

// Handles are 16-bit, so that one fits a message parameter's high word beside an atom.
using HGLOBAL = WORD;
using HLOCAL = WORD;

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;
constexpr UINT LMEM_FIXED = 0x0000;
constexpr UINT LMEM_MOVEABLE = 0x0002;
constexpr UINT LMEM_ZEROINIT = 0x0040;
constexpr UINT LHND = LMEM_MOVEABLE | LMEM_ZEROINIT;
constexpr UINT LPTR = LMEM_FIXED | LMEM_ZEROINIT;

namespace win {

// The limits of the platform that the stand-in keeps: at most this many global blocks at
// a time (the processor's descriptor table), none larger than kLargestGlobalBlock, and a
// local heap of one 64 KiB data segment.
inline constexpr unsigned kGlobalBlockLimit = 8192;
inline constexpr DWORD kLargestGlobalBlock = 0xFF0000;
inline constexpr DWORD kLocalHeapSize = 0x10000;

}  // namespace win

// Stands for GlobalAlloc: a new block of size bytes; 0 when none can be had.
HGLOBAL GlobalAlloc(UINT flags, DWORD size);
// Stands for GlobalLock: the block's address, counted as one more lock; null for no block.
LPVOID GlobalLock(HGLOBAL block);
// Stands for GlobalUnlock: one lock fewer; nonzero while the block stays locked.
BOOL GlobalUnlock(HGLOBAL block);
// Stands for GlobalSize: the block's size in bytes; 0 for no block.
DWORD GlobalSize(HGLOBAL block);
// Stands for GlobalFree: frees the block, locked or not; 0 on success, the handle otherwise.
HGLOBAL GlobalFree(HGLOBAL block);

// Stands for LocalAlloc: a new block of size bytes in the local heap; 0 when it is full.
HLOCAL LocalAlloc(UINT flags, UINT size);
// Stands for LocalLock: the block's address; null for no block.
LPVOID LocalLock(HLOCAL block);
// Stands for LocalUnlock: one lock fewer; nonzero while the block stays locked.
BOOL LocalUnlock(HLOCAL block);
// Stands for LocalFree: frees the block; 0 on success, the handle otherwise.
HLOCAL LocalFree(HLOCAL block);
