// The formatters of the kinds other than Task.
#include "core/dump/record_formatters.h"

#include "core/datafile/record_layout.h"
#include "core/dump/value_text.h"

using namespace layout;

namespace {

// The stored word is shown as a signed number, so 65535 is passed on as -1.
void WriteNumberLine(CTextOutput& text, std::string_view label, WORD value) {
  WriteFieldLine(text, label, [value](CTextLine& line) { AppendNumberText(line, static_cast<short>(value)); });
}

}  // namespace

void DumpNoteBlock(const Block& block, CTextOutput& text) {
  WriteEntryHeading("Note", IsDeleted(block), text);
  // The note's bytes go out as they are, CR LF and NULs included; a count beyond the
  // payload is damage and reads no further than the block.
  const size_t length = block.Count() < kPayloadSize ? block.Count() : kPayloadSize;
  CTextLine line(text.LineSpace());
  // The view carries its own length, so a NUL inside the note does not end the text. A count of 0
  // gives an empty line.
  text.Commit(line.Append(std::string_view(reinterpret_cast<const char*>(block.Payload()), length)).EndLine());
}

// A folder block gives three headings whatever it holds, because no slot is tested for being in
// use. The deleted mark belongs to the block, so its entries share it.
void DumpFolderBlock(const Block& block, CTextOutput& text) {
  const bool deleted = IsDeleted(block);
  for (UINT slot = 0; slot < folder_entry::kPerBlock; ++slot) {
    const BYTE* entry = block.Entry(slot, folder_entry::kSize);
    WriteEntryHeading("Folder", deleted, text);
    WriteFieldLine(text, "Title\t", Text(entry, folder_entry::title));
    WriteNumberLine(text, "Folder ID\t", Get(entry, folder_entry::folderId));
  }
}

// As with folders, each of the six slots is written, filled or not. The type's own ID comes before
// the ID of its folder, in the order of the entry.
void DumpTypeBlock(const Block& block, CTextOutput& text) {
  const bool deleted = IsDeleted(block);
  for (UINT slot = 0; slot < type_entry::kPerBlock; ++slot) {
    const BYTE* entry = block.Entry(slot, type_entry::kSize);
    WriteEntryHeading("Type", deleted, text);
    WriteFieldLine(text, "Title\t", Text(entry, type_entry::title));
    WriteNumberLine(text, "ID\t", Get(entry, type_entry::typeId));
    WriteNumberLine(text, "Folder ID\t", Get(entry, type_entry::folderId));
  }
}

// A contact entry takes 177 bytes and a block holds one, hence slot 0 and no loop over slots.
void DumpContactBlock(const Block& block, CTextOutput& text) {
  // The order a person fills in a card, not the order of the fields in the entry.
  static constexpr struct {
    std::string_view label;
    TextField field;
  } kLines[] = {
      {"Name\t", contact_entry::name},       {"Company\t", contact_entry::company},
      {"Address\t", contact_entry::address}, {"City\t", contact_entry::city},
      {"State\t", contact_entry::state},     {"ZIP\t", contact_entry::zip},
      {"Phone\t", contact_entry::phone},     {"Extension\t", contact_entry::extension},
      {"Fax\t", contact_entry::fax},
  };
  const BYTE* entry = block.Entry(0, contact_entry::kSize);
  WriteEntryHeading("Contact", IsDeleted(block), text);
  // Text stops at the field's width when there is no NUL, so a full field does not run into the
  // next: a state gives at most 3 characters and never reaches the ZIP.
  for (const auto& line : kLines) WriteFieldLine(text, line.label, Text(entry, line.field));
}

// Nine entries of 25 bytes use 225 bytes of the payload, and each is written even when it is
// blank.
void DumpBlockedOutDateBlock(const Block& block, CTextOutput& text) {
  const bool deleted = IsDeleted(block);
  for (UINT slot = 0; slot < blocked_entry::kPerBlock; ++slot) {
    const BYTE* entry = block.Entry(slot, blocked_entry::kSize);
    WriteEntryHeading("Blocked Out Date", deleted, text);
    WriteFieldLine(text, "Title\t", Text(entry, blocked_entry::title));
    // The date fills the first four bytes of the entry and the title starts at offset 4, but the
    // title is written first.
    const DateValue date = ToDateValue(Get(entry, blocked_entry::date));
    WriteFieldLine(text, "Date\t", [date](CTextLine& line) { AppendDateText(line, date); });
  }
}
