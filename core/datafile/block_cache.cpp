#include "core/datafile/block_cache.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/host/page_block.h"

namespace {

// 2 MiB in pages.
constexpr size_t kChainPages = 64;

}  // namespace

CBlockCache::CBlockCache(CFile& file) : m_file(file) {}

CBlockCache::~CBlockCache() = default;

void CBlockCache::Reset() {
  m_pages.clear();
  m_pageOf.clear();
  m_unused = 0;
  m_memory.reset();
  m_lastPage = nullptr;
  m_useClock = 0;
}

void CBlockCache::MakePages() {
  const std::uint64_t length = m_file.GetLength();
  constexpr size_t kHugePages = CPageBlock::kHugePage / kPageSize;
  size_t count = kChainPages;
  if (m_extent == Extent::FromStartToEnd) {
    count = 2;
  } else if (m_extent == Extent::WholeFile) {
    count = std::max<size_t>(1, static_cast<size_t>((length + kPageSize - 1) / kPageSize));
    // A cache of a huge page or more fills whole huge pages.
    if (count >= kHugePages) count = (count + kHugePages - 1) / kHugePages * kHugePages;
  }
  m_pages.resize(count);
  const size_t bytes = count * kPageSize;
  // One block for every page; as huge pages when the file fills at least one of them, while
  // a smaller file touches only the pages it reads into.
  m_memory = std::make_unique<CPageBlock>(bytes, length >= CPageBlock::kHugePage);
  for (size_t i = 0; i < count; ++i) m_pages[i].data = m_memory->bytes() + i * kPageSize;
}

const CBlockCache::Page* CBlockCache::PageAt(std::uint64_t index) {
  if (index < m_pageOf.size() && m_pageOf[index] >= 0) {
    Page& page = m_pages[static_cast<size_t>(m_pageOf[index])];
    page.lastUse = ++m_useClock;
    m_lastPage = &page;
    return &page;
  }
  if (m_pages.empty()) MakePages();
  // A page never filled, else the one used longest ago.
  Page* victim = nullptr;
  if (m_unused < m_pages.size()) {
    victim = &m_pages[m_unused++];
  } else {
    victim = &m_pages.front();
    for (Page& page : m_pages) {
      if (!page.valid || page.lastUse < victim->lastUse) victim = &page;
    }
  }
  if (victim->valid) m_pageOf[victim->index] = -1;
  victim->valid = false;
  size_t got = 0;
  const std::uint64_t start = index * kPageSize;
  while (got < kPageSize) {
    const ssize_t n =
        ::pread(m_file.m_hFile, victim->data + got, kPageSize - got, static_cast<off_t>(start + got));
    if (n < 0) {
      if (errno == EINTR) continue;
      CFileException::ThrowOsError(errno);
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  victim->index = index;
  victim->length = got;
  victim->valid = true;
  victim->lastUse = ++m_useClock;
  if (index >= m_pageOf.size()) m_pageOf.resize(index + 1, -1);
  m_pageOf[index] = static_cast<int>(victim - m_pages.data());
  m_lastPage = victim;
  return victim;
}

// Kept out of line, so that the common case needs no more than a leaf function.
[[gnu::noinline]] UINT CBlockCache::ReadAny(std::uint64_t position, BYTE* buffer, UINT count) {
  UINT got = 0;
  while (got < count) {
    const std::uint64_t at = position + got;
    const Page* page = PageAt(at / kPageSize);
    const size_t offset = static_cast<size_t>(at % kPageSize);
    if (offset >= page->length) break;
    const UINT take = static_cast<UINT>(std::min<size_t>(count - got, page->length - offset));
    std::memcpy(buffer + got, page->data + offset, take);
    got += take;
    if (page->length < kPageSize) break;
  }
  return got;
}
