// The read cache of a data file's block reads: pages of the file kept in memory, so that
// the blocks of a chain, mostly read near the one read before, cost a call into the
// system only once a page.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/afx/file.h"

class CPageBlock;

class CBlockCache {
 public:
  // How much of the file the cache keeps, as its reader goes through it.
  enum class Extent {
    // 2 MiB: enough for the chains of a long-used file at the block limit, which
    // interleave over a megabyte or two, to be read about once.
    Chains,
    // The page read from and the one before it: the file is read from its start to its end.
    FromStartToEnd,
    // Every page of the file: nothing is read from it twice, however often and in
    // whatever order its blocks are read.
    WholeFile,
  };

  explicit CBlockCache(CFile& file);
  ~CBlockCache();
  CBlockCache(const CBlockCache&) = delete;
  CBlockCache& operator=(const CBlockCache&) = delete;

  // How much the cache keeps from its first read on (the default: Chains).
  void SetExtent(Extent extent) { m_extent = extent; }
  // Up to `count` bytes of the file at `position`: count, or fewer at the end of the file.
  // A failed read raises CFileException.
  UINT Read(std::uint64_t position, BYTE* buffer, UINT count) {
    // Most reads of a data file's blocks lie inside the page read from last.
    if (m_lastPage && m_lastPage->valid) {
      Page& page = *m_lastPage;
      const std::uint64_t start = page.index * kPageSize;
      if (position >= start && position - start + count <= page.length) {
        std::memcpy(buffer, page.data + (position - start), count);
        page.lastUse = ++m_useClock;
        return count;
      }
    }
    return ReadAny(position, buffer, count);
  }
  // Forgets every page: the file was closed (the extent stays).
  void Reset();

 private:
  struct Page {
    std::uint64_t index = 0;
    size_t length = 0;
    std::uint64_t lastUse = 0;
    bool valid = false;
    // A part of the cache's memory, left as it comes: the read fills it.
    BYTE* data = nullptr;
  };

  static constexpr size_t kPageSize = 32 * 1024;

  // Read in every case; Read itself takes the common one first.
  UINT ReadAny(std::uint64_t position, BYTE* buffer, UINT count);
  const Page* PageAt(std::uint64_t index);
  // The pages and their memory, as many as the extent asks for this file.
  void MakePages();

  CFile& m_file;
  Extent m_extent = Extent::Chains;
  std::vector<Page> m_pages;
  // The page that holds each page of the file (-1: none), by the file page's index.
  std::vector<int> m_pageOf;
  // Pages from here on have never been filled.
  size_t m_unused = 0;
  std::unique_ptr<CPageBlock> m_memory;
  Page* m_lastPage = nullptr;
  std::uint64_t m_useClock = 0;
};
