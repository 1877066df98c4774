// The version-114 layout: 196-byte blocks and 94-byte task entries, whose bytes 0 to 91
// lie as in the current task entry.
#pragma once

#include "datafile/block.h"

namespace old_block {
constexpr UINT kSize = 196;
constexpr UINT kPayloadSize = kSize - kBlockHeaderSize;
}  // namespace old_block

namespace old_task_entry {
constexpr UINT kSize = 94;
// Bytes 0 to 91 are carried into the current entry; 92 and 93 are dropped.
constexpr UINT kCarriedEnd = 92;
}  // namespace old_task_entry
