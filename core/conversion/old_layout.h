// The version-114 layout: 196-byte blocks and 94-byte task entries, whose bytes 0 to 91
// lie as in the current task entry.
#pragma once

#include "core/datafile/block.h"
#include "core/datafile/record_layout.h"

namespace old_block {
constexpr UINT kSize = 196;
constexpr UINT kPayloadSize = kSize - kBlockHeaderSize;
}  // namespace old_block

// The old header record: its bytes up to the words that the current version adds lie as
// in the current header.
namespace old_header {
constexpr UINT kSignatureSize = sizeof(layout::header::kMagic);
// From typesHead up to the first added word: the chain heads, blockCount and the words
// between them.
constexpr UINT kCarriedStart = layout::header::typesHead.offset;
constexpr UINT kCarriedEnd = layout::header::addedWord40.offset;
}  // namespace old_header

// The values that a converted header gets in the three words the current version adds;
// nothing here interprets them.
namespace converted_header {
constexpr WORD kAddedWord40 = 3500;
constexpr WORD kAddedWord42 = 7500;
constexpr WORD kAddedWord44 = 0;
}  // namespace converted_header

namespace old_task_entry {
constexpr UINT kSize = 94;
// Bytes 0 to 91 are carried into the current entry; 92 and 93 are dropped.
constexpr UINT kCarriedEnd = 92;
}  // namespace old_task_entry
