#include "platform/win/kernel/constant_text.h"

#include <link.h>

#include <cstdint>

namespace win {
namespace {

struct ReadOnlyRanges {
  static constexpr int kMax = 8;
  std::uintptr_t begin[kMax];
  std::uintptr_t end[kMax];
  int count = 0;
};

// The program's own loaded segments that are neither writable nor ever made so (relocated
// read-only data is loaded writable, and is left out with it).
ReadOnlyRanges FindReadOnlyRanges() {
  ReadOnlyRanges ranges;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) -> int {
        auto& found = *static_cast<ReadOnlyRanges*>(data);
        for (int i = 0; i < info->dlpi_phnum && found.count < ReadOnlyRanges::kMax; ++i) {
          const ElfW(Phdr)& segment = info->dlpi_phdr[i];
          if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W)) continue;
          found.begin[found.count] = info->dlpi_addr + segment.p_vaddr;
          found.end[found.count] = found.begin[found.count] + segment.p_memsz;
          ++found.count;
        }
        return 1;  // the first object is the program itself
      },
      &ranges);
  return ranges;
}

}  // namespace

bool IsConstantText(const char* text) {
  static const ReadOnlyRanges ranges = FindReadOnlyRanges();
  const auto address = reinterpret_cast<std::uintptr_t>(text);
  for (int i = 0; i < ranges.count; ++i) {
    if (address >= ranges.begin[i] && address < ranges.end[i]) return true;
  }
  return false;
}

}  // namespace win
