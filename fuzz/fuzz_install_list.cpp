// The install list reader over arbitrary text: no sanitizer finding, every name NUL-
// terminated within its buffer, and the reading ends.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "setup/install_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::FILE* list = fmemopen(const_cast<std::uint8_t*>(data), size, "r");
  if (list == nullptr) return 0;
  short count = 0;
  if (ReadEntryCount(list, &count)) {
    if (count < 0) std::abort();
    ListEntry entry;
    for (short i = 0; i < count && ReadListEntry(list, &entry); ++i) {
      if (std::memchr(entry.sourceName, '\0', kListNameSize) == nullptr ||
          std::memchr(entry.destName, '\0', kListNameSize) == nullptr)
        std::abort();
    }
  }
  std::fclose(list);
  return 0;
}
