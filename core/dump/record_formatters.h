// The formatters of the dump: each prints every entry slot of one block as labelled text,
// a heading and then one line per field, whatever the block's count says (only a Note uses
// its count). A line is label with its TAB, value, CR LF.
#pragma once

#include "core/datafile/block.h"
#include "core/text/text_output.h"

// The heading before each entry: two empty lines and the "*** Data of class" line, which
// carries "-- Item has been deleted --" for an entry of a deleted block. `kindName` is a
// literal: the heading composed for it is kept by its address.
void WriteEntryHeading(LPCSTR kindName, bool deleted, CTextOutput& text);

void DumpNoteBlock(const Block& block, CTextOutput& text);
void DumpFolderBlock(const Block& block, CTextOutput& text);
void DumpTypeBlock(const Block& block, CTextOutput& text);
void DumpContactBlock(const Block& block, CTextOutput& text);
void DumpBlockedOutDateBlock(const Block& block, CTextOutput& text);
void DumpTaskBlock(const Block& block, CTextOutput& text);

inline bool IsDeleted(const Block& block) { return (block.Kind() & kDeletedFlag) != 0; }
