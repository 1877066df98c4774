// The formatters of the dump: each prints every entry slot of one block as labelled text,
// a heading and then one line per field, whatever the block's count says (only a Note uses
// its count). A line is written in one piece: label with its TAB, value, CR LF.
#pragma once

#include <concepts>
#include <string_view>

#include "datafile/block.h"
#include "dump/text_line.h"
#include "platform/afx/file.h"

// The heading before each entry: two empty lines and the "*** Data of class" line, which
// carries "-- Item has been deleted --" for an entry of a deleted block.
void WriteEntryHeading(LPCSTR kindName, bool deleted, CFile& file);

void DumpNoteBlock(const Block& block, CFile& file);
void DumpFolderBlock(const Block& block, CFile& file);
void DumpTypeBlock(const Block& block, CFile& file);
void DumpContactBlock(const Block& block, CFile& file);
void DumpBlockedOutDateBlock(const Block& block, CFile& file);
void DumpTaskBlock(const Block& block, CFile& file);

inline bool IsDeleted(const Block& block) { return (block.Kind() & kDeletedFlag) != 0; }

// A field line whose value is already at hand. Inlined, so that the label, a literal at
// every call, is copied with its length known.
[[gnu::always_inline]] inline void WriteFieldLine(CFile& file, std::string_view label, std::string_view value) {
  CTextLine line(label);
  line.Append(value).EndLine().WriteTo(file);
}

// A field line whose value a value text appends: `appendValue(line)`.
template <typename AppendValue>
  requires std::invocable<AppendValue&, CTextLine&>
[[gnu::always_inline]] inline void WriteFieldLine(CFile& file, std::string_view label, AppendValue&& appendValue) {
  CTextLine line(label);
  appendValue(line);
  line.EndLine().WriteTo(file);
}
