// A block of fresh memory of its own mapping. Here the first touch of each 4 KiB page of
// new memory costs the system more than filling it, so a block whose length is a whole
// number of huge pages can be offered to the system as huge pages: a touch or two for all
// of it. Used for the data file's read cache and the text buffers of the dump and the
// export.
#pragma once

#include <cstddef>

class CPageBlock {
 public:
  static constexpr size_t kHugePage = 2 * 1024 * 1024;

  // `huge`: aligned to a huge page and offered as huge pages (only advice: where the
  // system keeps none, the block is as any other); honoured only for a length that is a
  // multiple of kHugePage. Raises std::bad_alloc when no memory is mapped.
  CPageBlock(size_t length, bool huge);
  ~CPageBlock();
  CPageBlock(const CPageBlock&) = delete;
  CPageBlock& operator=(const CPageBlock&) = delete;

  unsigned char* bytes() const { return m_bytes; }

 private:
  unsigned char* m_bytes = nullptr;
  size_t m_length;
};
