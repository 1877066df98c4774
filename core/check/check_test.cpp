// The integrity check on damaged files: every line the compaction logs, in its words, and
// the findings it adds; nothing written anywhere, an old file converted in memory.
#include <gtest/gtest.h>

#include <dirent.h>

#include <cerrno>
#include <cstring>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/check/integrity_check.h"
#include "platform/host/code_page.h"
#include "tests/support/compaction_fixture.h"
#include "tests/support/sample_files.h"

using namespace layout;
using testing_support::CompactionTest;
using testing_support::ReadFile;
using Lines = std::vector<std::string>;

namespace {

// The names in a folder, so that a test can tell that nothing was created there.
std::set<std::string> FolderNames(const std::string& path) {
  std::set<std::string> names;
  // A folder that cannot be opened gives an empty set.
  if (DIR* dir = opendir(path.c_str())) {
    while (const dirent* entry = readdir(dir)) names.insert(entry->d_name);
    closedir(dir);
  }
  return names;
}

// Keeps the order in which the findings were made, and the tests compare whole lists, so a changed
// order fails as well.
Lines TextsOf(const CFindings& findings, const std::string& kind) {
  Lines texts;
  for (const Finding& f : findings.kept()) {
    if (f.kind == kind) texts.push_back(f.text);
  }
  return texts;
}

// Gives one item per finding, not per kind: two shared blocks give "shared-block" twice.
Lines KindsBeyondTheLog(const CFindings& findings) {
  Lines kinds;
  for (const Finding& f : findings.kept()) {
    if (f.kind != "log") kinds.push_back(f.kind);
  }
  return kinds;
}

// Takes its own copy of the file, so the caller's stays without folders. The folder list goes in
// behind the blocks already there, whose numbers the folder entries can therefore name.
fixture::DataFile WithFolders(fixture::DataFile file, const std::vector<fixture::Entry>& folders) {
  file.SetHead(header::foldersHead, file.AddFolders(folders));
  return file;
}

// At two entries a block these fill three blocks: two full ones and one that holds a single task.
std::vector<fixture::Entry> FiveTasks() {
  return {fixture::Task("a"), fixture::Task("b"), fixture::Task("c"), fixture::Task("d"), fixture::Task("e")};
}

// One kind of damage. The expected log lines are not stored here, because the test gets them by
// running the compaction on the same bytes; extraKinds holds what the check must add to them.
struct DamagedFile {
  const char* name;
  std::function<std::string()> bytes;
  Lines extraKinds;  // the findings beyond the compaction's lines, in order
};

// Shared by two tests, the second of which picks files by name, so a renamed entry must be renamed
// there too. Chains are added before the folder list unless a case needs otherwise, which makes
// block 1 the usual head.
const std::vector<DamagedFile>& DamagedFiles() {
  static const std::vector<DamagedFile> files = {
      {"deleted_block_in_task_chain",
       [] {
         fixture::DataFile file;
         const WORD tasks = file.AddTasks(FiveTasks());
         // Marks the middle one of three blocks as deleted but keeps its links and count, so its
         // kind alone is what breaks the chain.
         file.SetBlockHeader(static_cast<WORD>(tasks + 1), kTask | kDeletedFlag, static_cast<WORD>(tasks + 2), tasks,
                             2);
         return WithFolders(file, {fixture::Folder("Inbox", tasks), fixture::Folder("Done")}).Bytes();
       },
       {"chain-break"}},
      {"looping_task_chain",
       [] {
         fixture::DataFile file;
         const WORD tasks = file.AddTasks(FiveTasks());
         // The word at byte 2 of a block is its link to the next one. The third block now leads
         // back to the first: 1, 2, 3, 1.
         WriteWord(file.Raw(static_cast<WORD>(tasks + 2)).data() + 2, tasks);
         return WithFolders(file, {fixture::Folder("Inbox", tasks), fixture::Folder("Done")}).Bytes();
       },
       {"chain-break"}},
      {"stored_block_count_60_of_50",
       [] {
         fixture::DataFile file;
         const WORD tasks = file.AddTasks(FiveTasks());
         // Block 55 lies between the 50 blocks the file has and the 60 its header claims, so a
         // check against the stored count would let it pass.
         file.SetHead(header::foldersHead, file.AddFolders({fixture::Folder("Inbox", tasks), fixture::Folder("Done"),
                                                            fixture::Folder("Far", 55)}));
         while (file.blockCount() < 50) file.AppendBlock(0);
         file.SetStoredBlockCount(60);
         return file.Bytes();
       },
       {}},
      {"old_version_114_says_12_blocks_of_4",
       [] {
         fixture::DataFile file(fixture::DataFile::Layout::Old);
         file.SetHead(header::foldersHead,
                      file.AddFolders(
                          {fixture::Folder("Inbox", file.AddTasks({fixture::OldTask("a")})), fixture::Folder("Done")}));
         // Claims more blocks than the file holds, so an old file needs its count corrected as
         // well as its layout converted.
         file.SetStoredBlockCount(12);
         return file.Bytes();
       },
       {}},
      {"folder_mark_201",
       [] {
         // The odd entry stands behind two ordinary ones. The compaction has a line of its own for
         // it, so the check adds nothing.
         fixture::Entry odd = fixture::Folder("Odd");
         odd.Word(folder_entry::folderMark, 201);
         return WithFolders(fixture::DataFile(), {fixture::Folder("Inbox"), fixture::Folder("Done"), odd}).Bytes();
       },
       {}},
      {"task_notes_name_a_task_block",
       [] {
         fixture::DataFile file;
         // A real block of the wrong kind: the head is in range, and what must stop the note chain
         // is that the block holds tasks.
         const WORD other = file.AddTasks({fixture::Task("other")});
         const WORD tasks = file.AddTasks({fixture::Task("Call bank", other)});
         return WithFolders(file, {fixture::Folder("Inbox", tasks), fixture::Folder("Done")}).Bytes();
       },
       {"chain-break"}},
      {"truncated_in_a_block",
       [] {
         fixture::DataFile file;
         // Here the folders come first, as block 1, so the tasks are known to start at block 2
         // before they are added. They then end the file, and the cut falls into the last of them.
         file.SetHead(header::foldersHead, file.AddFolders({fixture::Folder("Inbox", 2), fixture::Folder("Done")}));
         file.AddTasks(FiveTasks());
         // 1044 bytes are left: blocks 0 to 3 whole and 100 bytes of block 4, the third task
         // block. That gives two findings, the broken chain and the partial block.
         return file.Bytes().substr(0, 4 * kBlockSize + 100);
       },
       {"chain-break", "partial-block"}},
      {"two_folders_share_a_task_chain",
       [] {
         fixture::DataFile file;
         // Three tasks fill two blocks and both folders take both, hence two shared-block
         // findings.
         const WORD tasks = file.AddTasks({fixture::Task("a"), fixture::Task("b"), fixture::Task("c")});
         return WithFolders(file,
                            {fixture::Folder("Inbox", tasks), fixture::Folder("Done"), fixture::Folder("Home", tasks)})
             .Bytes();
       },
       {"shared-block", "shared-block"}},
      {"task_block_count_5",
       [] {
         fixture::DataFile file;
         const WORD tasks = file.AddTasks({fixture::Task("a"), fixture::Task("b")});
         // The word at byte 6 of a block is its entry count; it now says 5 where there are 2.
         WriteWord(file.Raw(tasks).data() + 6, 5);
         return WithFolders(file, {fixture::Folder("Inbox", tasks), fixture::Folder("Done")}).Bytes();
       },
       {"count"}},
      {"folders_head_0",
       [] {
         fixture::DataFile file;
         // The folder block is in the file, but the header's head for it stays 0.
         file.AddFolders({fixture::Folder("Inbox", file.AddTasks({fixture::Task("a")})), fixture::Folder("Done")});
         return file.Bytes();
       },
       {"folder-list-lost"}},
      {"folders_head_beyond_the_end",
       [] {
         fixture::DataFile file = WithFolders(fixture::DataFile(), {fixture::Folder("Inbox"), fixture::Folder("Done")});
         // The file has two blocks, so 900 leads nowhere. The list is as lost as with a head of 0,
         // but the finding words it differently.
         file.SetHead(header::foldersHead, 900);
         return file.Bytes();
       },
       {"folder-list-lost"}},
  };
  return files;
}

class CheckTest : public CompactionTest {
 protected:
  // Runs the check on the source and shows each time that it wrote nothing: the file's bytes and
  // the names in the scratch folder must be the same before and after. Tests should go through
  // here rather than call CheckFile themselves.
  CheckResult Check(size_t max = CFindings::kDefaultMaxPerKind) {
    const std::set<std::string> before = FolderNames(dir.path());
    const std::string bytes = ReadFile(source);
    CheckResult result = CheckFile(source.c_str(), max);
    EXPECT_EQ(ReadFile(source), bytes) << "the check changed its file";
    EXPECT_EQ(FolderNames(dir.path()), before) << "the check left a file behind";
    return result;
  }
};

}  // namespace

// Uses the compaction as the measure: both work on the same bytes, and the check's log findings
// must equal the lines the compaction wrote, in the same order. A message that is reworded for
// both needs no change here.
TEST_F(CheckTest, ReportsWhatTheCompactionLogsAndWhatItDoesNotSay) {
  for (const DamagedFile& damaged : DamagedFiles()) {
    SCOPED_TRACE(damaged.name);
    testing_support::WriteFile(source, damaged.bytes());
    // The recorder lives as long as the test, so the lines of the case before must go.
    recorder.log.clear();
    CompactSaved();
    // The compaction's findings: its lines without the conversion's progress line and ticks.
    Lines logged;
    for (std::string line : Findings()) {
      // Progress ticks can stand in front of a message on its line: "***Correcting" becomes
      // "Correcting".
      line.erase(0, line.find_first_not_of('*'));
      // The log is in Windows-1252 while the findings are in UTF-8, so the line is converted
      // before the comparison.
      if (line != "Converting old Vyr data file") logged.push_back(CCodePage::Windows1252().Utf8(line));
    }
    std::remove(destination.c_str());

    const CheckResult result = Check();
    // Damage inside the chains does not make a file unreadable; the walk still reaches its end.
    EXPECT_EQ(result.outcome, CSourceWalk::Outcome::Walked);
    EXPECT_EQ(TextsOf(result.findings, "log"), logged);
    EXPECT_EQ(KindsBeyondTheLog(result.findings), damaged.extraKinds);
    // Some rows expect no extra kinds. Without this line such a row would pass even if neither
    // side had said anything.
    EXPECT_GT(result.findings.total(), 0u);
  }
}

TEST_F(CheckTest, SaysWhatItAddsInWords) {
  struct Case {
    const char* name;
    const char* text;
  };
  // A file may appear in several rows when it gives several findings, as the truncated one does.
  const std::vector<Case> cases = {
      {"two_folders_share_a_task_chain", "Block 1 (Task) is taken by two chains: tasks for Inbox and tasks for Home."},
      {"task_block_count_5", "Block 1 of tasks for Inbox says it holds 5 entries; a Task block holds 2."},
      {"folders_head_0",
       "The folder list is lost: foldersHead is 0, so no folder and none of their tasks are kept; the file holds 1 "
       "Folder block."},
      {"folders_head_beyond_the_end",
       "The folder list is lost: foldersHead names block 900, which the file does not have, so no folder and none of "
       "their tasks are kept; the file holds 1 Folder block."},
      {"truncated_in_a_block", "The file ends with 100 bytes that do not make a whole block of 236."},
      // Where a chain breaks: the block whose link breaks it, the block it names, and why.
      {"deleted_block_in_task_chain",
       "The chain of tasks for Inbox breaks at block 1: its link leads to block 2, a deleted Task block, not a Task "
       "one."},
      {"looping_task_chain",
       "The chain of tasks for Inbox breaks at block 3: its link leads back to block 1, which the chain has taken "
       "already."},
      {"task_notes_name_a_task_block",
       "The chain of notes for task Call bank breaks at its head: it names block 1, a Task block, not a Note one."},
      {"truncated_in_a_block",
       "The chain of tasks for Inbox breaks at block 3: its link leads to block 4, beyond the end of the file (4 "
       "whole blocks)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const DamagedFile& damaged : DamagedFiles()) {
      // The name must match an entry exactly. With no match, the file of the case before stays in
      // place and the text is looked for in the wrong findings.
      if (std::string(damaged.name) == c.name) testing_support::WriteFile(source, damaged.bytes());
    }
    const CheckResult result = Check();
    bool found = false;
    // Searches all the findings kept, since a damaged file gives others besides the one wanted.
    for (const Finding& f : result.findings.kept()) found = found || f.text == c.text;
    EXPECT_TRUE(found) << c.text;
  }
}

TEST_F(CheckTest, NoteCountBeyondAPayloadIsACountFinding) {
  fixture::DataFile file;
  const WORD note = file.AddNote("short");
  // A note's count is in bytes. A block of 236 bytes has an 8-byte header and room for 228, so 300
  // cannot be true.
  WriteWord(file.Raw(note).data() + 6, 300);
  file.Save(source);
  testing_support::WriteFile(source,
                             WithFolders(file, {fixture::Folder("Inbox", file.AddTasks({fixture::Task("Call", note)})),
                                                fixture::Folder("Done")})
                                 .Bytes());
  const CheckResult result = Check();
  EXPECT_EQ(TextsOf(result.findings, "count"),
            Lines{"Block 1 of notes for task Call says it holds 300 bytes; a Note block holds 228."});
}

TEST_F(CheckTest, SamplesAndTheOldFormatAreCleanAndConvertedInMemory) {
  struct Case {
    const char* name;
    fixture::DataFile file;
    bool converted;
  };
  const std::vector<Case> cases = {{"current", fixture::CurrentSample(), false},
                                   {"old114", fixture::OldSample(), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.file.Save(source);
    const CheckResult result = Check();
    EXPECT_EQ(result.outcome, CSourceWalk::Outcome::Walked);
    // Blocks that a compaction leaves out are listed but are not findings: the total is 0 although
    // three groups of them follow.
    EXPECT_EQ(result.findings.total(), 0u);
    EXPECT_EQ(result.converted, c.converted);
    EXPECT_EQ(result.version, c.converted ? 114 : 115);
    // The size is that of the blocks in the file as it lies on disk, not of the converted ones.
    EXPECT_EQ(result.blockSize, c.converted ? 196u : 236u);
    // The Done folder's tasks (its tasksHead is never followed), a deleted task block and
    // a note nothing names: what a compaction leaves out.
    ASSERT_EQ(result.unreachable.size(), 3u);
    EXPECT_EQ(result.unreachable[0].label, "Note");
    EXPECT_EQ(result.unreachable[1].label, "Task");
    EXPECT_EQ(result.unreachable[2].label, "deleted Task");
    // A run of one block, given with both ends.
    EXPECT_EQ(result.unreachable[2].ranges, (std::vector<std::pair<DWORD, DWORD>>{{18, 18}}));
  }
}

TEST_F(CheckTest, ListsUnreachableBlocksAsRunsAtMostMaxOfThem) {
  // The header is block 0 and the folder list block 1, so the runs can start at block 2.
  fixture::DataFile file = WithFolders(fixture::DataFile(), {fixture::Folder("Inbox"), fixture::Folder("Done")});
  // Runs of deleted notes at 2-4, 6, 8-9, 11.
  for (WORD n : {2, 3, 4, 6, 8, 9, 11}) file.SetBlockHeader(n, kNote | kDeletedFlag, 0, 0, 0);
  file.Raw(12);
  file.Save(source);
  // The limit of 2 applies to the runs listed for a kind as well as to the findings.
  const CheckResult result = Check(2);
  std::vector<UnreachableBlocks> deleted;
  // The blocks between the runs are unreachable too, but of another kind, so the group is picked
  // by its kind word, deleted flag included.
  for (const UnreachableBlocks& u : result.unreachable) {
    if (u.kind == (kNote | kDeletedFlag)) deleted.push_back(u);
  }
  ASSERT_EQ(deleted.size(), 1u);
  // 3 + 1 + 2 + 1 blocks: the count includes those of the runs that are not listed.
  EXPECT_EQ(deleted[0].count, 7u);
  EXPECT_EQ(deleted[0].ranges, (std::vector<std::pair<DWORD, DWORD>>{{2, 4}, {6, 6}}));
  EXPECT_EQ(deleted[0].omittedRanges, 2u);
}

TEST_F(CheckTest, KeepsAtMostMaxFindingsOfEachKind) {
  fixture::DataFile file;
  std::vector<fixture::Entry> tasks;
  // Twelve tasks fill six blocks. Two folders name the chain, so each block gives one shared-block
  // finding: six found, four kept, two omitted.
  for (int i = 0; i < 12; ++i) tasks.push_back(fixture::Task("t"));
  const WORD head = file.AddTasks(tasks);
  file.Save(source);
  testing_support::WriteFile(source, WithFolders(file, {fixture::Folder("Inbox", head), fixture::Folder("Done"),
                                                        fixture::Folder("Home", head)})
                                         .Bytes());
  const CheckResult result = Check(4);
  EXPECT_EQ(TextsOf(result.findings, "shared-block").size(), 4u);
  // Sharing is the one thing to report here; nothing is logged, since the compaction copies the
  // chain once for each folder.
  ASSERT_EQ(result.findings.kinds().size(), 1u);
  EXPECT_EQ(result.findings.kinds()[0].found, 6u);
  EXPECT_EQ(result.findings.kinds()[0].omitted, 2u);
}

TEST_F(CheckTest, TellsAFileItCannotReadFromOneItCannotOpen) {
  // No Vyr header at all, or nothing: not a data file, and only that is said of it.
  struct Case {
    const char* name;
    std::string bytes;
    const char* why;
  };
  // The short junk is smaller than a block and still gets the same reason as the long one; an
  // empty file has a reason of its own.
  const std::vector<Case> notDataFiles = {
      {"junk", std::string(500, 'j'),
       "its first block holds no Vyr header (neither a current one nor one of version 114)"},
      {"short junk", std::string(30, 'j'),
       "its first block holds no Vyr header (neither a current one nor one of version 114)"},
      {"empty", "", "it is empty"},
      // The header kind bit alone, which half of all files have: "user0:x:1000:...".
      {"kind bit only", std::string("us") + std::string(300, 'x'),
       "its first block holds no Vyr header (neither a current one nor one of version 114)"},
  };
  for (const Case& c : notDataFiles) {
    SCOPED_TRACE(c.name);
    testing_support::WriteFile(source, c.bytes);
    const CheckResult result = Check();
    EXPECT_EQ(result.outcome, CSourceWalk::Outcome::NotADataFile);
    EXPECT_EQ(KindsBeyondTheLog(result.findings), Lines{"not-a-data-file"});
    EXPECT_EQ(result.findings.total(), 1u);
    EXPECT_EQ(TextsOf(result.findings, "not-a-data-file"),
              Lines{std::string("The file is not a Vyr data file: ") + c.why + "."});
    // No header was recognised, so there is no version to give.
    EXPECT_EQ(result.version, 0);
  }
  // A header whose block is cut short: a damaged data file that cannot be read.
  Block header;
  header.SetKind(kHeader);
  std::memcpy(header.Payload() + header::kMagicOffset, header::kMagic, 4);
  // 200 of the 236 bytes: the header can be recognised, but its block cannot be read whole. The
  // outcome is therefore NotReadable and not NotADataFile, and the words are the compaction's own.
  testing_support::WriteFile(source, std::string(reinterpret_cast<const char*>(header.bytes), 200));
  CheckResult result = Check();
  EXPECT_EQ(result.outcome, CSourceWalk::Outcome::NotReadable);
  EXPECT_EQ(TextsOf(result.findings, "log"), Lines{"Error reading input file."});

  // Calls CheckFile directly, because Check works on the source file and this name must not exist.
  result = CheckFile((dir / "missing.vyr").c_str(), 10);
  EXPECT_EQ(result.outcome, CSourceWalk::Outcome::CannotOpen);
  // What the compaction shows in a message box instead of its log becomes a finding of the kind
  // "box".
  EXPECT_EQ(TextsOf(result.findings, "box"), Lines{"Cannot open " + dir / "missing.vyr"});
  // The system's error code is kept beside the text, so a caller can tell why the open failed.
  EXPECT_EQ(result.openError, ENOENT);
}

TEST_F(CheckTest, BlocksBeyondTheReachOfALinkAreUnreachable) {
  // 65538 whole blocks: no 16-bit link reaches blocks 65536 and 65537.
  std::string bytes = WithFolders(fixture::DataFile(), {fixture::Folder("Inbox"), fixture::Folder("Done")}).Bytes();
  // Fills the file with zero blocks up to number 65535, the highest a 16-bit link can name: 65536
  // blocks or 15,466,496 bytes. The two notes appended next become blocks 65536 and 65537.
  bytes.resize(65536u * kBlockSize, '\0');
  for (int i = 0; i < 2; ++i) {
    Block note;
    note.SetKind(kNote);
    note.SetCount(4);
    std::memcpy(note.Payload(), "far!", 4);
    bytes.append(reinterpret_cast<const char*>(note.bytes), kBlockSize);
  }
  testing_support::WriteFile(source, bytes);
  const CheckResult result = Check();
  EXPECT_EQ(result.blocks, 65538u);
  ASSERT_EQ(result.unreachable.size(), 2u);
  EXPECT_EQ(result.unreachable[0].label, "empty");
  // Blocks 0 and 1 are the header and the folder list; the zero blocks behind them form one run
  // that ends just before the notes.
  EXPECT_EQ(result.unreachable[0].ranges, (std::vector<std::pair<DWORD, DWORD>>{{2, 65535}}));
  EXPECT_EQ(result.unreachable[1].label, "Note");
  EXPECT_EQ(result.unreachable[1].ranges, (std::vector<std::pair<DWORD, DWORD>>{{65536, 65537}}));
  // The compaction counts such a file as 65535 blocks, and says so.
  EXPECT_EQ(TextsOf(result.findings, "log"), Lines{"Correcting internal data file information..."});
}

// A compaction that runs out of block numbers (shared chains are copied once per owner)
// says so in a message box and breaks what it was copying; the check, which writes
// nothing, says the same in the same order: at the last chain of the folder walk, or at
// the folder list itself.
TEST_F(CheckTest, ACompactionThatRunsOutOfBlockNumbersIsToldAsTheCompactionTellsIt) {
  struct Case {
    const char* name;
    UINT taskBlocks;  // of the chain that 30 folders share: 30 x 2000 takes every number
    Lines log;
    Lines boxes;
  };
  // With 2001 blocks in the chain, the first 29 copies take 58,029 numbers of the 60,000 and leave
  // 1,971, so the copy for the last folder, Far 29, breaks. With 2000 all 30 copies fit exactly,
  // and the folder list is the first to find nothing left.
  const std::vector<Case> cases = {
      {"the folder list finds no number left", 2000, {}, {"Out of disk space on drive."}},
      {"the last chain breaks, then the folder list",
       2001,
       {"An error occurred transferring tasks for Far 29."},
       {"Out of disk space on drive.", "Out of disk space on drive."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fixture::DataFile file;
    // The source stays small, since it holds the chain once; it is the copying for each folder
    // that uses up the numbers.
    const WORD tasks = file.AddTasks(std::vector<fixture::Entry>(c.taskBlocks * task_entry::kPerBlock, fixture::Task("t")));
    std::vector<fixture::Entry> folders = {fixture::Folder("Inbox", tasks), fixture::Folder("Done")};
    // Inbox and Far 1 to Far 29 make the 30 folders that share the chain. Done names no tasks and
    // takes no numbers.
    for (int i = 1; i < 30; ++i) folders.push_back(fixture::Folder("Far " + std::to_string(i), tasks));
    // The type chain would be copied after the folder list. An attempt at it would bring one more
    // box, so the box lists below also show that the job stopped there.
    file.SetHead(header::typesHead, file.AddTypes({fixture::Type("Errand", 1)}));
    testing_support::WriteFile(source, WithFolders(file, folders).Bytes());

    recorder.log.clear();
    recorder.boxes.clear();
    EXPECT_EQ(CompactSaved(), 0);
    // The expected lines are spelled out here and tested against both the compaction and the
    // check, so the two cannot agree on a wrong message unnoticed.
    EXPECT_EQ(Findings(), c.log);
    EXPECT_EQ(testing_support::BoxTexts(recorder), c.boxes);
    std::remove(destination.c_str());

    const CheckResult result = Check();
    EXPECT_EQ(TextsOf(result.findings, "log"), c.log);
    EXPECT_EQ(TextsOf(result.findings, "box"), c.boxes);
  }
}
