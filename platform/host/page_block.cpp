#include "platform/host/page_block.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

CPageBlock::CPageBlock(size_t length, bool huge) : m_length(length) {
  huge = huge && m_length % kHugePage == 0;
  // Mapped with a huge page to spare, so that the block can start on a boundary of one;
  // the ends are given back.
  const size_t room = huge ? m_length + kHugePage : m_length;
  auto* mapped =
      static_cast<unsigned char*>(::mmap(nullptr, room, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  if (!huge) {
    m_bytes = mapped;
    return;
  }
  const size_t head = (kHugePage - reinterpret_cast<std::uintptr_t>(mapped) % kHugePage) % kHugePage;
  if (head > 0) ::munmap(mapped, head);
  ::munmap(mapped + head + m_length, room - head - m_length);
  m_bytes = mapped + head;
  ::madvise(m_bytes, m_length, MADV_HUGEPAGE);
}

CPageBlock::~CPageBlock() { ::munmap(m_bytes, m_length); }
