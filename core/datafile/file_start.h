// Whether a file is a Vyr data file at all: its block 0 must be a header by the rule a
// compaction reads it by (the header kind bit, or the signature at the start of its
// record), and one that says so with more than that bit, which half of all other files
// have too: with the signature, or the version of a data file (115, or 114 of the old
// layout). A file without is not a data file; one with may still be damaged.
#pragma once

#include "core/datafile/block.h"
#include "platform/afx/file.h"

// Whether `block` (block 0, or as much of it as a file has, the rest zero) is a header by
// the compaction's rule.
bool IsHeaderBlock(const Block& block);
// Whether it is a data file's header: the compaction's rule and the signature or a
// version.
bool IsDataFileHeader(const Block& block);

enum class FileStart {
  Header,    // block 0 is a data file's header (or as much of it as the file has)
  Empty,     // the file holds no byte
  NoHeader,  // block 0 holds something else: not a data file
};
// How the open `file` starts, read without moving its position. A failed read is raised.
FileStart ReadFileStart(const CFile& file);

// Why a file that starts so is not a data file: "it is empty", "its first block holds no
// Vyr header (...)".
const char* WhyNotADataFile(FileStart start);
