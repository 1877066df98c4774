// Reads data files back for assertions: their blocks, and their content as the chains
// reach it, written out as text so that a source and its compacted copy can be compared.
#pragma once

#include <string>
#include <vector>

#include "core/datafile/block.h"

namespace testing_support {

std::vector<Block> ReadBlocks(const std::string& path);

// The records the chains reach, one line each, in chain order: the folder list with each
// folder's tasks and their notes, then the types, blocked-out dates, calendars and
// contacts with their notes. Links are left out, so two files that hold the same data
// under other block numbers read the same. A chain is followed while its blocks are of
// its kind, at most once around a loop.
std::string DescribeContent(const std::vector<Block>& blocks);

// The destination blocks that no chain reaches (beyond block 0), or that more than one
// chain reaches: empty for a densely written file.
std::vector<WORD> UnreachedOrShared(const std::vector<Block>& blocks);

}  // namespace testing_support
