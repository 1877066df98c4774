// The formatters of Note, Folder, Type, Contact and BlockedOutDate blocks, and the entry
// heading: the exact text, and how it reaches the file layer.
#include "core/dump/record_formatters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/captured_text_for_tests.h"
#include "tests/support/fixture_writer.h"
#include "tests/support/scratch_dir.h"

using namespace layout;
using testing_support::CapturedText;
using Chunks = std::vector<std::string>;

namespace {

// The seven spaces after the closing quote are part of the live form too, so this text and
// kDeleted differ only in the deletion mark.
const std::string kLive = "\r\n\r\n*** Data of class 'Folder'       \r\n";
const std::string kDeleted = "\r\n\r\n*** Data of class 'Folder'       -- Item has been deleted --\r\n";

// A block of `kind` holding the entries from slot 0 on.
Block BlockOf(WORD kind, WORD count, UINT entrySize, const std::vector<fixture::Entry>& entries) {
  // The count is passed apart from the entries so that a test can make the two disagree. Tests
  // that expect empty titles and zero IDs in unfilled slots rely on a new Block being all zero.
  Block block;
  block.SetKind(kind);
  block.SetCount(count);
  for (size_t i = 0; i < entries.size(); ++i) {
    // The loop does not check that the slot exists, so a caller must pass no more entries than its
    // kind has slots: three folders, six types, one contact or nine blocked-out dates.
    std::copy(entries[i].bytes().begin(), entries[i].bytes().end(), block.Entry(static_cast<UINT>(i), entrySize));
  }
  return block;
}

// The count may be smaller or larger than the text, which is what the Note cases vary. The text
// itself must fit the payload, as the copy takes all of it.
Block NoteBlock(WORD kind, std::string_view text, WORD count) {
  Block block;
  block.SetKind(kind);
  block.SetCount(count);
  std::copy(text.begin(), text.end(), block.Payload());
  return block;
}

// The heading is kept by the literal's address, so one literal is used live and then deleted, and
// another follows. A kept heading that ignored the flag or the literal would show up in the second
// or third piece.
TEST(EntryHeadingTest, IsMessage20InOneWrite) {
  CapturedText file;
  WriteEntryHeading("Folder", false, file);
  WriteEntryHeading("Folder", true, file);
  WriteEntryHeading("Blocked Out Date", false, file);
  EXPECT_EQ(file.Pieces(), (Chunks{kLive, kDeleted, "\r\n\r\n*** Data of class 'Blocked Out Date'       \r\n"}));
}

// Pieces() holds one string per write, so this fails if a line is split or two lines are joined,
// even when the whole text is right. The stored ID 65535 must come out as -1, because IDs print as
// signed 16-bit numbers.
TEST(FolderFormatterTest, PrintsEachLineInOneWrite) {
  CapturedText file;
  DumpFolderBlock(
      BlockOf(kFolder, 3, folder_entry::kSize,
              {fixture::Folder("Office", 0, 7), fixture::Folder("Home", 0, 8), fixture::Folder("Done", 0, 65535)}),
      file);
  EXPECT_EQ(file.Pieces(), (Chunks{kLive, "Title\tOffice\r\n", "Folder ID\t7\r\n",  //
                                   kLive, "Title\tHome\r\n", "Folder ID\t8\r\n",    //
                                   kLive, "Title\tDone\r\n", "Folder ID\t-1\r\n"}));
}

// The count is 1, yet three entries are expected. Deletion is a flag of the block's kind, so the
// two empty slots carry the mark as well.
TEST(FolderFormatterTest, PrintsEverySlotWhateverTheCount) {
  CapturedText file;
  DumpFolderBlock(BlockOf(kFolder | kDeletedFlag, 1, folder_entry::kSize, {fixture::Folder("Office", 0, 7)}), file);
  EXPECT_EQ(file.Text(), kDeleted + "Title\tOffice\r\nFolder ID\t7\r\n" +  //
                             kDeleted + "Title\t\r\nFolder ID\t0\r\n" +    //
                             kDeleted + "Title\t\r\nFolder ID\t0\r\n");
}

TEST(FolderFormatterTest, TitleStopsAtItsNulOrItsWidth) {
  const std::string twenty = "abcdefghijklmnopqrst";
  // Twenty characters and the NUL exactly fill the 21 bytes of the title, the longest title that
  // still has its end mark.
  fixture::Entry full = fixture::Folder(twenty, 0, 1);
  // A title of 21 characters with no NUL, right before the folder mark (202 = 0xCA).
  fixture::Entry overrun = fixture::Folder("", 0, 2);
  // Overwrites the whole field, NUL included, so that only the width can end the title.
  std::fill_n(overrun.bytes().begin() + folder_entry::title.offset, folder_entry::title.width, 'x');
  // Bytes after the NUL are not part of the title; record bytes are not converted.
  fixture::Entry tail = fixture::Folder("Caf\xE9", 0, 3);
  // The text takes bytes 0 to 3 and its NUL byte 4; the 'z' at byte 6 would appear if the title
  // were read to its width instead of to the NUL.
  tail.Byte(folder_entry::title.offset + 6, 'z');
  CapturedText file;
  DumpFolderBlock(BlockOf(kFolder, 3, folder_entry::kSize, {full, overrun, tail}), file);
  // Each folder gives three pieces, heading, title and ID, so the titles are pieces 1, 4 and 7.
  EXPECT_EQ(file.Pieces()[1], "Title\t" + twenty + "\r\n");
  EXPECT_EQ(file.Pieces()[4], "Title\t" + std::string(21, 'x') + "\r\n");
  EXPECT_EQ(file.Pieces()[7], "Title\tCaf\xE9\r\n");
}

// Both numbers of a type print as signed: 65535 becomes -1 and 32768, the lowest 16-bit value,
// becomes -32768.
TEST(TypeFormatterTest, PrintsSixEntries) {
  CapturedText file;
  DumpTypeBlock(BlockOf(kType, 2, type_entry::kSize,
                        {fixture::Type("Phone", 1).Word(type_entry::folderId, 4),
                         fixture::Type("Errand", 65535).Word(type_entry::folderId, 32768)}),
                file);
  const std::string heading = "\r\n\r\n*** Data of class 'Type'       \r\n";
  std::string expected = heading + "Title\tPhone\r\nID\t1\r\nFolder ID\t4\r\n" +  //
                         heading + "Title\tErrand\r\nID\t-1\r\nFolder ID\t-32768\r\n";
  // Two of the six slots were filled; the other four print as empty entries although the count is
  // 2.
  for (int i = 0; i < 4; ++i) expected += heading + "Title\t\r\nID\t0\r\nFolder ID\t0\r\n";
  EXPECT_EQ(file.Text(), expected);
  // Four writes per entry: the heading and three field lines.
  EXPECT_EQ(file.Pieces().size(), 6u * 4u);
}

TEST(ContactFormatterTest, PrintsNineFieldsInCardOrder) {
  // The second and third arguments, "Anna" and 9, have no line in the expected output: the contact
  // dump leaves those values out.
  fixture::Entry contact = fixture::Contact("Anna Smith", "Anna", 9);
  contact.Text(contact_entry::company, "Smith & Co").Text(contact_entry::phone, "555-0100");
  contact.Text(contact_entry::fax, "555-0199").Text(contact_entry::address, "1 Main St");
  contact.Text(contact_entry::city, "Springfield").Text(contact_entry::zip, "12345");
  contact.Text(contact_entry::extension, "42");
  // A state of three characters fills its field: no NUL, and the ZIP code right behind.
  std::copy_n("NYX", 3, contact.bytes().begin() + contact_entry::state.offset);
  CapturedText file;
  DumpContactBlock(BlockOf(kContact | kDeletedFlag, 1, contact_entry::kSize, {contact}), file);
  // Ten pieces, a heading and nine lines, also show that a block holds a single contact. "NYX"
  // must end at its width, or the ZIP code would run on behind it.
  EXPECT_EQ(file.Pieces(),
            (Chunks{"\r\n\r\n*** Data of class 'Contact'       -- Item has been deleted --\r\n", "Name\tAnna Smith\r\n",
                    "Company\tSmith & Co\r\n", "Address\t1 Main St\r\n", "City\tSpringfield\r\n", "State\tNYX\r\n",
                    "ZIP\t12345\r\n", "Phone\t555-0100\r\n", "Extension\t42\r\n", "Fax\t555-0199\r\n"}));
}

// A month of kDateNotSet leaves the date empty even though day and year are filled in. A zero
// month is not that mark, so the seven unfilled slots print 00/00/00 instead.
TEST(BlockedOutDateFormatterTest, PrintsNineEntriesWithTheirDates) {
  testing_support::ScratchDir scratch;  // default regional settings
  CapturedText file;
  DumpBlockedOutDateBlock(BlockOf(kBlockedOutDate, 2, blocked_entry::kSize,
                                  {fixture::BlockedOutDate("Holiday", 12, 25, 1996),
                                   fixture::BlockedOutDate("Not set", kDateNotSet, 25, 1996)}),
                          file);
  const std::string heading = "\r\n\r\n*** Data of class 'Blocked Out Date'       \r\n";
  std::string expected = heading + "Title\tHoliday\r\nDate\t12/25/96\r\n" + heading + "Title\tNot set\r\nDate\t\r\n";
  for (int i = 0; i < 7; ++i) expected += heading + "Title\t\r\nDate\t00/00/00\r\n";
  EXPECT_EQ(file.Text(), expected);
  EXPECT_EQ(file.Pieces().size(), 9u * 3u);
}

TEST(NoteFormatterTest, CopiesCountBytesAsTheyAre) {
  const std::string heading = "\r\n\r\n*** Data of class 'Note'       \r\n";
  const std::string deleted = "\r\n\r\n*** Data of class 'Note'       -- Item has been deleted --\r\n";
  const std::string full(kPayloadSize, 'n');
  // The length is given because the literal contains a NUL, at which the string would otherwise
  // end: 8 + 2 + 4 + 1 + 3 + 1 = 19 bytes.
  const std::string mixed("line one\r\nline\0two\xFF", 19);
  struct Case {
    std::string name;
    Block block;
    std::string expected;
  };
  // A count above the payload size is cut to it, so 300 and 65535 both give the full text and
  // nothing from beyond the block. The value 65535 also shows that the count is taken as unsigned,
  // not as -1. A count of 0 still writes the closing CR LF.
  const Case cases[] = {
      {"count 0", NoteBlock(kNote, "ignored", 0), heading + "\r\n"},
      {"count 5", NoteBlock(kNote, "hello world", 5), heading + "hello\r\n"},
      {"CR LF and NUL inside", NoteBlock(kNote, mixed, 19), heading + mixed + "\r\n"},
      {"count 228", NoteBlock(kNote, full, 228), heading + full + "\r\n"},
      {"count 300", NoteBlock(kNote, full, 300), heading + full + "\r\n"},
      {"count 65535", NoteBlock(kNote, full, 65535), heading + full + "\r\n"},
      {"deleted, kind 3", NoteBlock(kNote | kDeletedFlag, "gone", 4), deleted + "gone\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CapturedText file;
    DumpNoteBlock(c.block, file);
    EXPECT_EQ(file.Text(), c.expected);
  }
}

// A block whose every byte is 0xFF holds no NUL anywhere: each text is taken to its
// width, and no line reaches into the next field or past the block.
TEST(FormattersTest, TakeTextsWithoutNulToTheirWidth) {
  testing_support::ScratchDir scratch;
  Block block;
  std::fill(std::begin(block.bytes), std::end(block.bytes), 0xFF);
  // Runs one formatter and returns the value lengths of its Title, Name and State lines in
  // printing order. Comparing the whole vector therefore checks the number of entries too.
  auto titles = [](void (*format)(const Block&, CTextOutput&), const Block& b) {
    CapturedText file;
    format(b, file);
    std::vector<size_t> lengths;
    for (const std::string& chunk : file.Pieces()) {
      if (chunk.rfind("Title\t", 0) == 0 || chunk.rfind("Name\t", 0) == 0 || chunk.rfind("State\t", 0) == 0) {
        // Takes off the TAB, CR and LF: a State line with three characters has 11 bytes and its
        // TAB at 5, and 11 - 5 - 3 = 3.
        lengths.push_back(chunk.size() - chunk.find('\t') - 3);
      }
    }
    return lengths;
  };
  EXPECT_EQ(titles(DumpFolderBlock, block), (std::vector<size_t>(3, 21)));
  EXPECT_EQ(titles(DumpTypeBlock, block), (std::vector<size_t>(6, 21)));
  EXPECT_EQ(titles(DumpBlockedOutDateBlock, block), (std::vector<size_t>(9, 21)));
  // The name ends at its 26 bytes and the state at its 3; the name comes first because it is
  // printed first.
  EXPECT_EQ(titles(DumpContactBlock, block), (std::vector<size_t>{26, 3}));
}

}  // namespace
