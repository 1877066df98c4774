// The Dump command's work: every block of the source, in file order, as labelled text.
#include "core/dump/dump_driver.h"

#include "core/dump/record_formatters.h"
#include "core/report/messages.h"
#include "core/report/progress.h"

namespace {

using Formatter = void (*)(const Block&, CTextOutput&);

// The formatter of a kind, deleted bit cleared; null for the kinds the dump passes over
// (the header, calendars, empty blocks and anything unknown).
Formatter FormatterOf(WORD kind) {
  switch (kind) {
    case kNote: return DumpNoteBlock;
    case kTask: return DumpTaskBlock;
    case kFolder: return DumpFolderBlock;
    case kType: return DumpTypeBlock;
    case kContact: return DumpContactBlock;
    case kBlockedOutDate: return DumpBlockedOutDateBlock;
    default: return nullptr;
  }
}

}  // namespace

int DumpBlocks(CDataFile& source, CFile& destination, CTextOutput::Destination what) {
  // Block 0 is the header, which says nothing a reader of the text needs; a trailing
  // part block is not a block.
  // Every whole block, however many: a file too long for its own links still holds data.
  const DWORD blocks = source.GetLength() / kBlockSize;
  CTextOutput text(destination, what);
  Block block;
  for (DWORD i = 1; i < blocks; ++i) {
    if (source.ReadBlock(i, block) == -1) {
      text.Finish();
      ReportError(msg::ErrorReadingInput);
      return 0;
    }
    if (Formatter format = FormatterOf(block.Kind() & ~kDeletedFlag)) {
      format(block, text);
      LogTick();
    }
  }
  text.Finish();
  return 1;
}
