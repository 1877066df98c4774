// Compaction: the driver, the folder walk, chain transfer, note relinking and the
// rebuilt folder list, run on fixture files through Compact as the menu command runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/compaction_fixture.h"

using namespace layout;
using testing_support::BoxTexts;
using testing_support::CompactionTest;
using testing_support::DescribeContent;
using testing_support::ReadBlocks;
using testing_support::ReadFile;
using testing_support::UnreachedOrShared;
using Lines = std::vector<std::string>;

namespace {

// A file with every kind of chain, laid out the way a long-used file is: chains
// interleaved, with deleted and unreachable blocks between them.
fixture::DataFile RichFile() {
  fixture::DataFile file;
  // Becomes block 1, right after the header, so the live chains behind it cannot keep their source
  // numbers when the file is compacted.
  const WORD stray = file.AppendBlock(kTask | kDeletedFlag, 2);
  (void)stray;
  const WORD bankNote = file.AddNote(std::string(300, 'n'));
  // Tasks go two to a block, so these four make a chain of two blocks. The note "to Anna" is added
  // while the list is being built, so it lies before the task blocks, as bankNote does.
  const WORD tasks =
      file.AddTasks({fixture::Task("Call bank", bankNote), fixture::Task("Pay rent"),
                     fixture::Task("Write letter", file.AddNote("to Anna")), fixture::Task("File taxes")});
  file.AppendBlock(kNote, 5);  // a note that nothing names
  const WORD homeTasks = file.AddTasks({fixture::Task("Paint fence")});
  // Folders go three to a block: Inbox, Done and Home share the first and Office starts a second,
  // so the list itself is a chain with a link to rewrite. Inbox and Done are the two fixed
  // entries, whose task heads the walk treats differently from those of Home and Office.
  const WORD folders = file.AddFolders({fixture::Folder("Inbox", tasks, 1), fixture::Folder("Done", 0, 2),
                                        fixture::Folder("Home", homeTasks, 3), fixture::Folder("Office", 0, 4)});
  const WORD types =
      file.AddTypes({fixture::Type("Phone", 1, file.AddNote("dial 9 first")), fixture::Type("Errand", 2)});
  const WORD blocked = file.AddBlockedOutDates({fixture::BlockedOutDate("Holiday", 12, 25, 1996)});
  const WORD calendars = file.AddCalendars(3);
  const WORD contacts = file.AddContacts(
      {fixture::Contact("Anna Smith", "Anna", file.AddNote("met at fair")), fixture::Contact("Bob Jones")});
  file.SetHead(header::foldersHead, folders);
  file.SetHead(header::typesHead, types);
  file.SetHead(header::blockedHead, blocked);
  file.SetHead(header::calendarsHead, calendars);
  file.SetHead(header::contactsHead, contacts);
  // Each word gets a value of its own, such as 1016 in word 16, so a word copied to the wrong
  // offset shows up as well as one that is lost. Words 12 and 26 are filled too, since clearing
  // them can only be seen if they were not zero before.
  for (UINT offset : {12u, 16u, 20u, 22u, 24u, 26u, 30u, 32u, 34u, 36u, 38u, 40u, 42u, 44u}) {
    file.SetHead(WordField{offset}, static_cast<WORD>(1000 + offset));
  }
  return file;
}

// Builds a header and a folder list only. The list starts at block 1 and takes one block for three
// entries, and tests that damage or inspect blocks 1 and 2 by number rely on that.
fixture::DataFile FoldersOnly(const std::vector<fixture::Entry>& folders) {
  fixture::DataFile file;
  file.SetHead(header::foldersHead, file.AddFolders(folders));
  return file;
}

}  // namespace

TEST_F(CompactionTest, CopiesEveryChainDenselyWithAFreshHeader) {
  const fixture::DataFile file = RichFile();
  file.Save(source);
  ASSERT_EQ(CompactSaved(), 1);
  // Findings leaves out the opening and closing messages that a run logs, so an empty list means
  // that no problem was reported, not that the log is empty.
  EXPECT_EQ(Findings(), Lines{});
  EXPECT_TRUE(recorder.boxes.empty());
  EXPECT_EQ(recorder.beeps, 1);
  EXPECT_FALSE(recorder.waitCursor);

  const std::vector<Block> out = Destination();
  // Blocks get new numbers on the way, so the two files cannot be compared byte for byte. What is
  // compared is the content that DescribeContent draws from each.
  EXPECT_EQ(DescribeContent(out), DescribeContent(ReadBlocks(source)));
  // Together with the content check this proves the copy is dense: the deleted block and the note
  // that nothing names must be gone, and no block may be named from two places.
  EXPECT_EQ(UnreachedOrShared(out), std::vector<WORD>{});

  const Block& head = out[0];
  EXPECT_EQ(head.Kind(), kHeader);
  EXPECT_EQ(head.Next(), 0);
  EXPECT_EQ(head.Prev(), 0);
  EXPECT_EQ(head.Count(), 0);
  const BYTE* record = head.Payload();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(record), 4), "KTZ*");
  EXPECT_EQ(Get(record, header::version), 115);
  // The stored count includes the header block. The size check after it makes sure that no partial
  // block trails the last one.
  EXPECT_EQ(Get(record, header::blockCount), out.size());
  EXPECT_EQ(ReadFile(destination).size(), out.size() * kBlockSize);
  // Words this system does not interpret are carried over, except 12 and 26.
  for (UINT offset : {16u, 20u, 22u, 24u, 30u, 32u, 34u, 36u, 38u, 40u, 42u, 44u}) {
    EXPECT_EQ(Get(record, WordField{offset}), 1000 + offset) << "word " << offset;
  }
  EXPECT_EQ(Get(record, header::clearedWord12), 0);
  EXPECT_EQ(Get(record, header::clearedWord26), 0);
  // The payload behind the header record must be zero, not leftover buffer content. ASSERT ends
  // the test at the first bad byte instead of reporting each one.
  for (UINT i = header::kSize; i < kPayloadSize; ++i) ASSERT_EQ(record[i], 0) << i;
}

TEST_F(CompactionTest, NumbersBlocksInTransferOrder) {
  // A task chain of three blocks, each with a note on its entry: the next block of the
  // chain is allocated before the notes of the block before it.
  fixture::DataFile file;
  const WORD n1 = file.AddNote("one"), n2 = file.AddNote("two"), n3 = file.AddNote("three");
  // One call with three tasks would pack two into a block. Three calls joined by Link give three
  // blocks with one task each, which is what makes the order of blocks and notes visible.
  const WORD t1 = file.AddTasks({fixture::Task("a", n1)});
  const WORD t2 = file.AddTasks({fixture::Task("b", n2)});
  const WORD t3 = file.AddTasks({fixture::Task("c", n3)});
  file.Link({t1, t2, t3});
  const WORD typeNote = file.AddNote("type note");
  const WORD types = file.AddTypes({fixture::Type("Phone", 1, typeNote)});
  const WORD contacts = file.AddContacts({fixture::Contact("Anna", "Anna", file.AddNote("contact note"))});
  const WORD blocked = file.AddBlockedOutDates({fixture::BlockedOutDate("Holiday", 1, 1, 1997)});
  const WORD calendars = file.AddCalendars(1);
  // The heads are set in another order than the transfer uses. The numbers checked below come from
  // the fixed sequence of folders, types, blocked-out dates, calendars and contacts, not from the
  // layout of the source.
  file.SetHead(header::foldersHead, file.AddFolders({fixture::Folder("Inbox", t1), fixture::Folder("Done")}));
  file.SetHead(header::typesHead, types);
  file.SetHead(header::contactsHead, contacts);
  file.SetHead(header::blockedHead, blocked);
  file.SetHead(header::calendarsHead, calendars);
  ASSERT_EQ(Compact(file), 1);

  const std::vector<Block> out = Destination();
  // Takes the text length from the block's count, so a wrong count fails the comparison even if
  // the bytes are right. It does not check the block's kind.
  auto noteText = [&](WORD n) { return std::string(reinterpret_cast<const char*>(out[n].Payload()), out[n].Count()); };
  // Must be an ASSERT, because the lines below index up to block 13. Nothing in this source is
  // unreachable, so the header and 13 blocks are expected: three tasks, five notes, and one block
  // each for the other five chains.
  ASSERT_EQ(out.size(), 14u);
  // Traced: "a" takes 1, its successor "b" takes 2 and only then does note "one" get 3. "c" takes
  // 4 before note "two" gets 5, and note "three" comes last with 6.
  EXPECT_EQ(Text(out[1].Entry(0, task_entry::kSize), task_entry::title), "a");
  EXPECT_EQ(Text(out[2].Entry(0, task_entry::kSize), task_entry::title), "b");
  EXPECT_EQ(noteText(3), "one");
  EXPECT_EQ(Text(out[4].Entry(0, task_entry::kSize), task_entry::title), "c");
  EXPECT_EQ(noteText(5), "two");
  EXPECT_EQ(noteText(6), "three");
  // The folder list follows the task chains because its entries must hold their new heads, which
  // are known only once those chains have been transferred.
  EXPECT_EQ(out[7].Kind(), kFolder);
  EXPECT_EQ(out[8].Kind(), kType);
  EXPECT_EQ(noteText(9), "type note");
  EXPECT_EQ(out[10].Kind(), kBlockedOutDate);
  EXPECT_EQ(out[11].Kind(), kCalendar);
  EXPECT_EQ(out[12].Kind(), kContact);
  EXPECT_EQ(noteText(13), "contact note");
  // Links are rewritten to the new numbers.
  EXPECT_EQ(out[1].Next(), 2);
  EXPECT_EQ(out[2].Prev(), 1);
  EXPECT_EQ(out[2].Next(), 4);
  EXPECT_EQ(out[4].Prev(), 2);
  // The note of "b" was the second block added to the source and is block 5 here. An entry copied
  // without relinking would still hold the old number.
  EXPECT_EQ(Get(out[2].Entry(0, task_entry::kSize), task_entry::notesHead), 5);
  EXPECT_EQ(Get(out[7].Entry(0, folder_entry::kSize), folder_entry::tasksHead), 1);
  const BYTE* h = out[0].Payload();
  EXPECT_EQ(Get(h, header::foldersHead), 7);
  EXPECT_EQ(Get(h, header::typesHead), 8);
  EXPECT_EQ(Get(h, header::blockedHead), 10);
  EXPECT_EQ(Get(h, header::calendarsHead), 11);
  EXPECT_EQ(Get(h, header::contactsHead), 12);
}

// Either mark is enough: the header bit in the kind word or the signature at the start of the
// payload. The case kHeader | 1 shows that the bit is tested, not the whole word, and kTask shows
// that some other kind does not do.
TEST_F(CompactionTest, AcceptsAHeaderByKindBitOrSignature) {
  struct Case {
    WORD kind;
    bool signature;
    bool accepted;
  };
  for (const Case c : {Case{kHeader, false, true}, Case{0, true, true}, Case{kHeader | 1, false, true},
                       Case{0, false, false}, Case{kTask, false, false}}) {
    fixture::DataFile file = FoldersOnly({fixture::Folder("Inbox"), fixture::Folder("Done")});
    file.SetBlockHeader(0, c.kind, 0, 0, 0);
    // The signature is the first thing in the payload, so changing its first byte to give "XTZ*"
    // is enough to spoil it.
    if (!c.signature) file.Raw(0)[kBlockHeaderSize] = 'X';
    // The cases share one recorder, so without this the findings of a rejected case would be
    // counted again in the next.
    recorder.log.clear();
    // A run that fails before it writes leaves a destination that was there as it was.
    std::filesystem::remove(destination);
    // The result is not checked, as it is not the same question for both outcomes. The findings
    // and the destination decide the case.
    Compact(file);
    if (c.accepted) {
      EXPECT_EQ(Findings(), Lines{}) << c.kind;
      EXPECT_EQ(Destination().size(), 2u);
    } else {
      EXPECT_EQ(Findings(), Lines{"Invalid or corrupted input file."}) << c.kind;
      EXPECT_EQ(ReadFile(destination).size(), 0u);
    }
  }
}

// The four bytes are a correct signature, but they do not make a whole block, so the run ends with
// a read error, not with the message for a corrupted file. This is a failure that returns 0, and
// it still beeps once.
TEST_F(CompactionTest, SourceShorterThanABlockIsUnreadable) {
  testing_support::WriteFile(source, "KTZ*");
  EXPECT_EQ(CompactSaved(), 0);
  EXPECT_EQ(Findings(), Lines{"Error reading input file."});
  EXPECT_EQ(ReadFile(destination).size(), 0u);
  EXPECT_EQ(recorder.beeps, 1);
}

TEST_F(CompactionTest, CorrectsTheStoredBlockCount) {
  // 50 blocks, the header says 60: ordinary entries are checked against 50, the first
  // fixed entry against the stored 60.
  fixture::DataFile file;
  // First and Second fill the fixed positions, so Far is the first ordinary entry. Both First and
  // Far name block 55, which lies between the real count of 50 and the stored 60, so the two
  // checks give different results for the same number.
  const WORD folders = file.AddFolders(
      {fixture::Folder("First", 55), fixture::Folder("Second"), fixture::Folder("Far", 55), fixture::Folder("Near")});
  file.SetHead(header::foldersHead, folders);
  // Called for its effect: asking for block 49 extends the file to blocks 0 to 49, which makes 50.
  file.Raw(49);
  file.SetStoredBlockCount(60);
  ASSERT_EQ(Compact(file), 1);
  EXPECT_EQ(Findings(),
            (Lines{"Correcting internal data file information...", "An error occurred transferring tasks for First.",
                   "The task list for folder Far was corrupted."}));
  const std::vector<Block> out = Destination();
  // The first fixed entry's transfer got a block that stays empty.
  EXPECT_EQ(Get(out[2].Entry(0, folder_entry::kSize), folder_entry::tasksHead), 1);
  // For First, 55 is below 60, so a transfer starts, takes block 1 and fails on reading. For Far,
  // 55 is not below 50, so its head is set to 0 and no block is taken. That leaves the header, the
  // empty block and two folder blocks, 4 in all.
  EXPECT_EQ(out[1].Kind(), 0);
  EXPECT_EQ(Get(out[2].Entry(2, folder_entry::kSize), folder_entry::tasksHead), 0);
  EXPECT_EQ(Get(out[0].Payload(), header::blockCount), 4);
}

TEST_F(CompactionTest, AFileLongerThanSixteenBitsCountsAs65535Blocks) {
  // 70,000 blocks, stored as 70,000 % 65,536: the count is corrected to 65,535, the most
  // any link can name, and a folder's task chain up there is still reached.
  fixture::DataFile file;
  const WORD tasks = file.AddTasks({fixture::Task("Call bank")});
  file.SetHead(header::foldersHead, file.AddFolders({fixture::Folder("Inbox", tasks), fixture::Folder("Done")}));
  // Stores 4464, which is what remains of 70,000 in a 16-bit word. It differs from the corrected
  // count, hence the one finding expected below.
  file.SetStoredBlockCount(static_cast<WORD>(70000 % 65536));
  file.Save(source);
  std::string bytes = ReadFile(source);
  // Padding is done on the saved bytes. The added blocks are zero and no chain names them, so they
  // raise the count but add nothing to the new file.
  bytes.resize(70000u * kBlockSize);
  testing_support::WriteFile(source, bytes);
  ASSERT_EQ(CompactSaved(), 1);
  EXPECT_EQ(Findings(), Lines{"Correcting internal data file information..."});
  EXPECT_EQ(Destination().size(), 3u);  // the header, the task, the folder list
}

// Each case damages one spot in a sound folder list. The run must still return 1 and write a new
// list with the folders read up to the damage, so the survivors show exactly where the walk
// stopped.
TEST_F(CompactionTest, FolderWalkStopsAtDamage) {
  struct Case {
    const char* name;
    // Runs on a list of five folders: block 1 holds Inbox, Done and Home and links to 2, block 2
    // holds Office and Garden and links back to 1. The arguments of SetBlockHeader are block,
    // kind, next, prev and count.
    std::function<void(fixture::DataFile&)> damage;
    Lines findings;
    std::vector<std::string> survivors;  // titles in the new folder list
  };
  auto fourFolders = [] {
    return std::vector<fixture::Entry>{fixture::Folder("Inbox"), fixture::Folder("Done"), fixture::Folder("Home"),
                                       fixture::Folder("Office"), fixture::Folder("Garden")};
  };
  // The two fixed entries survive a wrong count in the first block, 1 as well as 4, while Home is
  // dropped. A bad count in a later block drops that whole block. A head of 0 or one beyond the
  // end gives an empty list without a finding.
  const std::vector<Case> cases = {
      {"no_folder_chain", [](fixture::DataFile& f) { f.SetHead(header::foldersHead, 0); }, {}, {}},
      {"folder_chain_beyond_end", [](fixture::DataFile& f) { f.SetHead(header::foldersHead, 400); }, {}, {}},
      {"first_folder_block_of_another_kind",
       [](fixture::DataFile& f) { f.SetBlockHeader(1, kTask, 2, 0, 3); },
       {"The information for folders has been corrupted."},
       {}},
      {"first_folder_block_count_1",
       [](fixture::DataFile& f) { f.SetBlockHeader(1, kFolder, 2, 0, 1); },
       {"The information for folders has been corrupted."},
       {"Inbox", "Done"}},
      {"first_folder_block_count_4",
       [](fixture::DataFile& f) { f.SetBlockHeader(1, kFolder, 2, 0, 4); },
       {"The information for folders has been corrupted."},
       {"Inbox", "Done"}},
      {"folder_mark_201",
       [](fixture::DataFile& f) {
         // Hits the first entry of block 2, which is Office. The walk stops there, so Garden is
         // lost as well although its own mark is good.
         WriteWord(f.Raw(2).data() + kBlockHeaderSize + folder_entry::folderMark.offset, 201);
       },
       {"The information for folders has been corrupted."},
       {"Inbox", "Done", "Home"}},
      {"second_folder_block_deleted",
       [](fixture::DataFile& f) { f.SetBlockHeader(2, kFolder | kDeletedFlag, 0, 1, 2); },
       {"The information for folders has been corrupted."},
       {"Inbox", "Done", "Home"}},
      {"second_folder_block_count_4",
       [](fixture::DataFile& f) { f.SetBlockHeader(2, kFolder, 0, 1, 4); },
       {"The information for folders has been corrupted."},
       {"Inbox", "Done", "Home"}},
      {"next_beyond_block_count",
       [](fixture::DataFile& f) { f.SetBlockHeader(1, kFolder, 9, 0, 3); },
       {"The information for folders has been corrupted."},
       {"Inbox", "Done", "Home"}},
      {"next_is_the_short_last_block",
       [](fixture::DataFile& f) { f.SetBlockHeader(1, kFolder, 3, 0, 3); },
       {"An error occurred reading the folder information from SOURCE."},
       {"Inbox", "Done", "Home"}},
      {"folder_chain_loops",
       [](fixture::DataFile& f) { f.SetBlockHeader(2, kFolder, 1, 1, 2); },
       {"The information for folders has been corrupted."},
       // The walk ends before the block it returns to, as if the link were 0.
       {"Inbox", "Done", "Home", "Office", "Garden"}},
      {"folder_block_names_itself",
       [](fixture::DataFile& f) { f.SetBlockHeader(2, kFolder, 2, 1, 2); },
       {"The information for folders has been corrupted."},
       {"Inbox", "Done", "Home", "Office", "Garden"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fixture::DataFile file = FoldersOnly(fourFolders());
    c.damage(file);
    std::string bytes = file.Bytes();
    // This case is picked out by its name, here and again where the findings are compared.
    // Renaming it in the table means changing both places, or it runs without its extra setup.
    if (std::string(c.name) == "next_is_the_short_last_block") {
      // Block 3 is counted (the stored and the actual count agree) but only partly there.
      file.SetStoredBlockCount(4);
      // The bytes have to be fetched again, since the copy taken above still has the old stored
      // count. The 100 bytes are the start of a block 3 that cannot be read in full, so the
      // expected finding is a read error and not corruption.
      bytes = file.Bytes() + std::string(100, '\0');
    }
    testing_support::WriteFile(source, bytes);
    recorder.log.clear();
    ASSERT_EQ(CompactSaved(), 1);
    Lines expected = c.findings;
    for (std::string& line : expected) {
      // The message contains the path of the source, which is not known when the table is written.
      // The 6 is the length of the placeholder SOURCE.
      if (const size_t at = line.find("SOURCE"); at != std::string::npos) line.replace(at, 6, source);
    }
    const Lines findings = Findings();
    if (std::string(c.name) == "next_is_the_short_last_block") {
      EXPECT_EQ(findings, (Lines{"Correcting internal data file information...", expected[0]}));
    } else {
      EXPECT_EQ(findings, expected);
    }
    std::vector<std::string> titles;
    const std::vector<Block> out = Destination();
    // Follows the links of the new list from the header, not the block order, so a wrong head or
    // next fails the comparison too. A list block with count 0 adds no title.
    for (WORD n = Get(out[0].Payload(), header::foldersHead); n != 0; n = out[n].Next()) {
      for (UINT e = 0; e < out[n].Count(); ++e)
        titles.emplace_back(Text(out[n].Entry(e, folder_entry::kSize), folder_entry::title));
    }
    EXPECT_EQ(titles, c.survivors);
  }
}

// The file has only two blocks, so 777 names nothing, yet it is neither reported nor cleared. The
// first fixed entry is treated differently: a head beyond the end there is logged as a corrupted
// task list.
TEST_F(CompactionTest, KeepsTheSecondFixedEntryAsRead) {
  fixture::DataFile file = FoldersOnly({fixture::Folder("Inbox"), fixture::Folder("Done", 777)});
  ASSERT_EQ(Compact(file), 1);
  EXPECT_EQ(Findings(), Lines{});
  EXPECT_EQ(Get(Destination()[1].Entry(1, folder_entry::kSize), folder_entry::tasksHead), 777);
}

// Three to a block, and no more blocks than that: a list that fills its last block
// exactly gains no empty one after it.
TEST_F(CompactionTest, WritesTheFolderListThreeToABlock) {
  struct Case {
    int folders;
    std::vector<WORD> counts;
  };
  // 3 and 6 are the exact fits where a surplus empty block could appear, and 7 is the case with a
  // remainder: F0 to F2, F3 to F5, then F6 alone.
  for (const Case& c : {Case{3, {3}}, Case{6, {3, 3}}, Case{7, {3, 3, 1}}}) {
    SCOPED_TRACE(c.folders);
    std::vector<fixture::Entry> folders;
    for (int i = 0; i < c.folders; ++i) folders.push_back(fixture::Folder("F" + std::to_string(i)));
    ASSERT_EQ(Compact(FoldersOnly(folders)), 1);
    const std::vector<Block> out = Destination();
    const WORD blocks = static_cast<WORD>(c.counts.size());
    ASSERT_EQ(out.size(), blocks + 1u);
    EXPECT_EQ(Get(out[0].Payload(), header::foldersHead), 1);
    EXPECT_EQ(Get(out[0].Payload(), header::blockCount), blocks + 1);
    for (WORD n = 1; n <= blocks; ++n) {
      EXPECT_EQ(out[n].Kind(), kFolder);
      EXPECT_EQ(out[n].Count(), c.counts[n - 1u]);
      // The list starts at block 1 because no tasks come before it. The ends of the chain are
      // marked by 0, so block 1 has prev 0 and the last block next 0.
      EXPECT_EQ(out[n].Next(), n == blocks ? 0 : n + 1);
      EXPECT_EQ(out[n].Prev(), n - 1);
    }
    // The title of the last entry shows that the folders kept their order and that none was
    // dropped at a block boundary.
    EXPECT_EQ(Text(out[blocks].Entry(out[blocks].Count() - 1u, folder_entry::kSize), folder_entry::title),
              "F" + std::to_string(c.folders - 1));
    // The size check elsewhere uses ListBlocks to work out the length of the list. It has to agree
    // with what is really written, for example 3 blocks for 7 folders.
    EXPECT_EQ(folder_entry::ListBlocks(static_cast<size_t>(c.folders)), blocks) << "as the check counts them";
  }
}

// A source without folders still gets a list block with count 0, and the header names it, so the
// folder head of a new file is not 0 even when there is nothing to list.
TEST_F(CompactionTest, EmptyFolderListStillGivesOneFolderBlock) {
  fixture::DataFile file;
  ASSERT_EQ(Compact(file), 1);
  const std::vector<Block> out = Destination();
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1].Kind(), kFolder);
  EXPECT_EQ(out[1].Count(), 0);
  EXPECT_EQ(Get(out[0].Payload(), header::foldersHead), 1);
}

// Chains that break: each ends at its last good block, which is written again with next 0.
TEST_F(CompactionTest, ChainTransferBreaks) {
  struct Case {
    const char* name;
    std::function<WORD(fixture::DataFile&)> tasks;  // builds the Task chain, gives its head
    Lines findings;
    std::vector<std::string> titles;  // the tasks the new file holds
    UINT emptyBlocks;                 // allocated for the failed position, left empty
  };
  const std::vector<Case> cases = {
      {"first_block_deleted",
       [](fixture::DataFile& f) {
         const WORD h = f.AddTasks({fixture::Task("a")});
         f.SetBlockHeader(h, kTask | kDeletedFlag, 0, 0, 1);
         return h;
       },
       {"An error occurred transferring tasks for Inbox."},
       {},
       1},
      {"third_block_beyond_end",
       [](fixture::DataFile& f) {
         // The four tasks fill blocks h and h + 1, so it is the third position that fails. Both
         // good blocks are kept, and the block already taken for the third stays empty.
         const WORD h = f.AddTasks({fixture::Task("a"), fixture::Task("b"), fixture::Task("c"), fixture::Task("d")});
         f.SetBlockHeader(static_cast<WORD>(h + 1), kTask, 300, h, 2);
         return h;
       },
       {"An error occurred transferring tasks for Inbox."},
       {"a", "b", "c", "d"},
       1},
      {"block_of_another_kind_in_the_chain",
       [](fixture::DataFile& f) {
         const WORD h = f.AddTasks({fixture::Task("a"), fixture::Task("b"), fixture::Task("c")});
         f.SetBlockHeader(static_cast<WORD>(h + 1), kNote, 0, h, 1);
         return h;
       },
       {"An error occurred transferring tasks for Inbox."},
       {"a", "b"},
       1},
      {"chain_loops_back",
       [](fixture::DataFile& f) {
         // The second block links back to the first. The transfer must notice that it has been
         // there, or it would copy the same four tasks again and again.
         const WORD h = f.AddTasks({fixture::Task("a"), fixture::Task("b"), fixture::Task("c"), fixture::Task("d")});
         f.SetBlockHeader(static_cast<WORD>(h + 1), kTask, h, h, 2);
         return h;
       },
       {"An error occurred transferring tasks for Inbox."},
       {"a", "b", "c", "d"},
       1},
      {"block_loops_to_itself",
       [](fixture::DataFile& f) {
         const WORD h = f.AddTasks({fixture::Task("a")});
         f.SetBlockHeader(h, kTask, h, 0, 1);
         return h;
       },
       {"An error occurred transferring tasks for Inbox."},
       {"a"},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fixture::DataFile file;
    const WORD tasks = c.tasks(file);
    file.SetHead(header::foldersHead, file.AddFolders({fixture::Folder("Inbox", tasks), fixture::Folder("Done")}));
    recorder.log.clear();
    ASSERT_EQ(Compact(file), 1);
    EXPECT_EQ(Findings(), c.findings);
    const std::vector<Block> out = Destination();
    std::vector<std::string> titles;
    UINT empty = 0;
    // Scans by block number and not along the chain, so tasks copied twice or left behind unlinked
    // would show up in the titles as well.
    for (size_t n = 1; n < out.size(); ++n) {
      if (out[n].Kind() == kTask) {
        for (UINT e = 0; e < out[n].Count(); ++e)
          titles.emplace_back(Text(out[n].Entry(e, task_entry::kSize), task_entry::title));
      }
      const Block zero;
      // A position that failed leaves a block that is zero throughout, header included, which is
      // why whole blocks are compared and not just the kind.
      if (std::memcmp(out[n].bytes, zero.bytes, kBlockSize) == 0) ++empty;
    }
    EXPECT_EQ(titles, c.titles);
    EXPECT_EQ(empty, c.emptyBlocks);
    // The chain that survives ends cleanly.
    WORD last = 0;
    // The folder list is the last block here, since the source has no other chains after it. The
    // kind must be tested because a chain that fails at its first block leaves the folder naming
    // an empty block. Then last stays 0 and there is no end to check.
    for (WORD n = Get(out[out.size() - 1].Entry(0, folder_entry::kSize), folder_entry::tasksHead);
         n != 0 && out[n].Kind() == kTask; n = out[n].Next())
      last = n;
    if (last) {
      EXPECT_EQ(out[last].Next(), 0);
    }
  }
}

TEST_F(CompactionTest, RelinksNotesOfTasksTypesAndContacts) {
  fixture::DataFile file;
  // A Type block with count 7: six entries are relinked, the block is copied whole.
  std::vector<fixture::Entry> types;
  for (int i = 0; i < 6; ++i)
    types.push_back(
        fixture::Type("T" + std::to_string(i), static_cast<WORD>(i), file.AddNote("type " + std::to_string(i))));
  const WORD typeHead = file.AddTypes(types);
  file.SetBlockHeader(typeHead, kType, 0, 0, 7);
  // A Task block with count 0 carries notesHead fields that are not followed.
  const WORD quiet = file.AddTasks({fixture::Task("unused", file.AddNote("never"))});
  file.SetBlockHeader(quiet, kTask, 0, 0, 0);
  // A task whose notes head names a block of another kind.
  const WORD calendar = file.AddCalendars(1);
  const WORD wrong = file.AddTasks({fixture::Task("Call bank", calendar)});
  // The quiet chain hangs on the first fixed entry and the wrong one on an ordinary entry, so they
  // are transferred in that order and get blocks 1 and 2.
  file.SetHead(header::foldersHead, file.AddFolders({fixture::Folder("Inbox", quiet), fixture::Folder("Done"),
                                                     fixture::Folder("Home", wrong)}));
  file.SetHead(header::typesHead, typeHead);
  file.SetHead(header::contactsHead, file.AddContacts({fixture::Contact("Anna Smith", "Anna", 999)}));
  ASSERT_EQ(Compact(file), 1);
  // A failed note is reported under the owner's name. For the contact that is the second string
  // given to the fixture, "Anna", not "Anna Smith".
  EXPECT_EQ(Findings(), (Lines{"An error occurred transferring notes for task Call bank.",
                               "An error occurred transferring notes for contact Anna."}));
  const std::vector<Block> out = Destination();
  // Quiet task block, then the wrong task's block, its empty note block, folders, types.
  EXPECT_EQ(out[1].Count(), 0);
  // The head in the quiet entry must still be the number from the source, although the blocks have
  // been renumbered. With count 0 the entry is not in use, so its note is not transferred either.
  EXPECT_EQ(Get(out[1].Entry(0, task_entry::kSize), task_entry::notesHead),
            Get(ReadBlocks(source)[quiet].Entry(0, task_entry::kSize), task_entry::notesHead));
  // The entry is given the number of the block taken for its note before the transfer failed, so
  // it names block 3, which is empty.
  EXPECT_EQ(Get(out[2].Entry(0, task_entry::kSize), task_entry::notesHead), 3);
  EXPECT_EQ(out[3].Kind(), 0);
  const WORD newTypes = Get(out[0].Payload(), header::typesHead);
  EXPECT_EQ(out[newTypes].Count(), 7);
  for (UINT e = 0; e < 6; ++e) {
    // Each new head is followed to its text, so notes attached to the wrong entry would be found,
    // not just missing ones.
    const WORD note = Get(out[newTypes].Entry(e, type_entry::kSize), type_entry::notesHead);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out[note].Payload()), out[note].Count()),
              "type " + std::to_string(e));
  }
}

TEST_F(CompactionTest, StopsAtTheBlockLimit) {
  // Tasks fill the destination up to block 59999 and the folder list takes block 60000:
  // the type chain cannot even be started.
  fixture::DataFile file;
  // Two tasks to a block give blocks 1 to 59999. With the header, the folder list and the type
  // block the source has 60,002 blocks, still below 65,535, so the stored count needs no
  // correction and the limit is the only finding.
  std::vector<fixture::Entry> tasks(59999 * 2, fixture::Task("t"));
  const WORD taskHead = file.AddTasks(tasks);
  file.SetHead(header::foldersHead, file.AddFolders({fixture::Folder("Inbox", taskHead), fixture::Folder("Done")}));
  file.SetHead(header::typesHead, file.AddTypes({fixture::Type("Phone", 1)}));
  ASSERT_EQ(Compact(file), 1);
  EXPECT_EQ(Findings(), Lines{"An error occurred writing the type information."});
  // An ASSERT, because the next lines read boxes[0]. Reaching the limit is shown to the user as a
  // full disk, in addition to the logged finding.
  ASSERT_EQ(BoxTexts(recorder), std::vector<std::string>{"Out of disk space on drive."});
  EXPECT_EQ(recorder.boxes[0].caption, "Compact Windows Application");
  EXPECT_EQ(recorder.boxes[0].style, MB_OK | MB_ICONEXCLAMATION);
  const std::vector<Block> out = Destination();
  ASSERT_EQ(out.size(), 60001u);
  // The chain that could not be started gets head 0 in the new header, and the file is still
  // completed: blocks 0 to 60000 make a count of 60001.
  EXPECT_EQ(Get(out[0].Payload(), header::typesHead), 0);
  EXPECT_EQ(Get(out[0].Payload(), header::blockCount), 60001);
  EXPECT_EQ(out[60000].Kind(), kFolder);
}

// Compares the raw event list, including the messages that Findings leaves out. The log is cleared
// before the first line, and the beep comes before the closing message.
TEST_F(CompactionTest, LogsItsStepsInOrder) {
  ASSERT_EQ(Compact(FoldersOnly({fixture::Folder("Inbox", 300), fixture::Folder("Done")})), 1);
  const std::vector<std::string> expected = {
      "clear", "log Compacting " + source + "...\r\n\r\n", "log The task list for folder Inbox was corrupted.\r\n",
      "beep",
      "log " + std::string("\r\nThe compaction operation is complete.  If any errors were reported, you can use the "
                           "Dump command on the File menu to create a text file of all data in your source file which "
                           "you can use to recreate your data.\r\n")};
  EXPECT_EQ(recorder.events, expected);
}
