// Compaction when files cannot be opened, when the destination is the source under
// another name, and when writes fail for lack of room.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "tests/support/child_process.h"
#include "tests/support/compaction_fixture.h"

using namespace layout;
using testing_support::BoxTexts;
using testing_support::CompactionTest;
using testing_support::FileExists;
using testing_support::ReadFile;
using testing_support::RunWithFileSizeLimit;
using Lines = std::vector<std::string>;

namespace {

// One block each of tasks, notes and folders. With the header's block 0, its compacted form needs
// four blocks, which the three-block limit below relies on.
fixture::DataFile SmallFile() {
  fixture::DataFile file;
  const WORD tasks =
      file.AddTasks({fixture::Task("Call bank", file.AddNote("before noon")), fixture::Task("Pay rent")});
  file.SetHead(header::foldersHead, file.AddFolders({fixture::Folder("Inbox", tasks), fixture::Folder("Done")}));
  return file;
}

// A file larger than any write buffer: one folder whose task chain has `blocks` blocks.
fixture::DataFile LongChainFile(UINT blocks) {
  fixture::DataFile file;
  // Two tasks fill a block, so 3000 blocks take 6000 entries.
  const WORD tasks = file.AddTasks(std::vector<fixture::Entry>(blocks * 2, fixture::Task("t")));
  file.SetHead(header::foldersHead, file.AddFolders({fixture::Folder("Inbox", tasks), fixture::Folder("Done")}));
  file.SetHead(header::typesHead, file.AddTypes({fixture::Type("Phone", 1)}));
  return file;
}

}  // namespace

TEST_F(CompactionTest, RefusesADestinationThatIsTheSource) {
  const fixture::DataFile file = SmallFile();
  file.Save(source);
  std::filesystem::create_symlink(source, dir / "link.vyr");
  std::filesystem::create_hard_link(source, dir / "hard.vyr");
  struct Case {
    std::string source, destination;
  };
  // Each pair names one file in two ways: through a symbolic link, a relative path, a hard link, a
  // path with a parent step, and with the relative spelling on the source's side. Comparing the
  // path strings would miss them all.
  for (const Case& c : {Case{source, dir / "link.vyr"}, Case{source, "./source.vyr"}, Case{source, dir / "hard.vyr"},
                        Case{source, dir / "sub/../source.vyr"}, Case{"./source.vyr", source}}) {
    SCOPED_TRACE(c.destination);
    // The path through "sub/.." resolves only while that folder exists.
    std::filesystem::create_directories(dir / "sub");
    const std::string before = ReadFile(c.source);
    recorder.boxes.clear();
    recorder.events.clear();
    CCompactJob job;
    EXPECT_EQ(job.Compact(c.source.c_str(), c.destination.c_str()), 0);
    // Opening the destination for writing could already have emptied the source, so the bytes are
    // compared as well as the result.
    EXPECT_EQ(ReadFile(c.source), before);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, "In and Out files must be different.");
    EXPECT_EQ(recorder.boxes[0].style, MB_ICONEXCLAMATION);
    EXPECT_EQ(recorder.boxes[0].caption, "Compact Windows Application");
    // The one event is the box itself; OpenFiles refuses before RunCommand clears or starts the
    // log.
    EXPECT_EQ(recorder.events.size(), 1u) << "nothing is logged";
  }
}

TEST_F(CompactionTest, ReportsFilesThatCannotBeOpened) {
  SmallFile().Save(source);
  std::filesystem::create_directories(dir / "folder.vyr");
  struct Case {
    std::string source, destination, box;
    bool destinationCreated;
  };
  // The first two cases fail at the source, before the destination is tried. The last two open the
  // source and fail at the destination: its parent folders are missing and are not made, or its
  // name belongs to a folder.
  const std::vector<Case> cases = {
      {dir / "missing.vyr", destination, "Cannot open " + (dir / "missing.vyr"), false},
      {dir / "folder.vyr", destination, "Cannot open " + (dir / "folder.vyr"), false},
      {source, dir / "no/such/dir/out.vyr", "Cannot create " + (dir / "no/such/dir/out.vyr"), false},
      {source, dir / "folder.vyr", "Cannot create " + (dir / "folder.vyr"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    recorder.boxes.clear();
    recorder.events.clear();
    CCompactJob job;
    EXPECT_EQ(job.Compact(c.source.c_str(), c.destination.c_str()), 0);
    ASSERT_EQ(BoxTexts(recorder), Lines{c.box});
    EXPECT_EQ(recorder.boxes[0].style, MB_ICONEXCLAMATION);
    EXPECT_EQ(recorder.events.size(), 1u) << "nothing is logged";
    EXPECT_FALSE(FileExists(destination));
  }
}

// The destination is opened without truncation and emptied only in HeaderAccepted, after the
// source has been read and, if old, converted. Each case here fails before that point, so the
// earlier text has to survive.
TEST_F(CompactionTest, ARunThatFailsBeforeItWritesLeavesTheDestinationAsItWas) {
  fixture::DataFile old(fixture::DataFile::Layout::Old);
  old.SetHead(header::foldersHead, old.AddFolders({fixture::Folder("Inbox"), fixture::Folder("Done")}));
  struct Case {
    const char* name;
    std::string source;
    bool inGoneDirectory;
    Lines findings;
  };
  // The first source is long enough to read two blocks but lacks the header's mark; the second has
  // the mark "KTZ*" but ends after four bytes; the third is a sound old file whose conversion
  // cannot create its temporary file.
  const Case cases[] = {
      {"no header", std::string(2 * kBlockSize, 'j'), false, {"Invalid or corrupted input file."}},
      {"shorter than a block", "KTZ*", false, {"Error reading input file."}},
      {"failed conversion",
       old.Bytes(),
       true,
       {"Converting old Vyr data file", "An error occurred converting the file"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::WriteFile(source, c.source);
    testing_support::WriteFile(destination, "the last good compaction");
    recorder.log.clear();
    if (c.inGoneDirectory) {
      // Nothing can be created in a current directory that is gone.
      std::filesystem::create_directories(dir / "gone");
      std::filesystem::current_path(dir / "gone");
      std::filesystem::remove(dir / "gone");
    }
    EXPECT_EQ(CompactSaved(), 0);
    // Put back before the next case, which would otherwise also run in the removed directory.
    std::filesystem::current_path(dir.path());
    EXPECT_EQ(Findings(), c.findings);
    EXPECT_EQ(ReadFile(destination), "the last good compaction");
  }
}

// What a run in a child with a file size limit saw: its result, findings, boxes and the
// destination's length.
struct LimitedRun {
  int result = -1;
  std::string findings;
  Lines boxes;
  size_t destinationLength = 0;
};

class CompactionWriteErrorTest : public CompactionTest {
 protected:
  // The source is saved before the limit applies, and only the compaction runs under it, in the
  // child. What the child's recorder saw does not reach this process, so it comes back as three
  // lines of text: the result, the findings and the boxes. The destination is then measured here,
  // from the file the child left.
  LimitedRun CompactWithLimit(const fixture::DataFile& file, unsigned long limit) {
    file.Save(source);
    const std::string reply = RunWithFileSizeLimit(limit, [&] {
      const int result = CompactSaved();
      std::ostringstream out;
      out << result << "\n";
      for (const std::string& line : Findings()) out << line << ";";
      out << "\n";
      for (const std::string& box : BoxTexts(recorder)) out << box << ";";
      out << "\n";
      return out.str();
    });
    LimitedRun run;
    std::istringstream in(reply);
    std::string boxes;
    in >> run.result;
    // Reading the number stops before its newline; without this skip the first getline would
    // return an empty string and the findings would be taken for the boxes.
    in.ignore();
    std::getline(in, run.findings);
    std::getline(in, boxes);
    // Each box text ends with a semicolon, so "a;b;" gives "a" from 0 to 1 and "b" from 2 to 3,
    // and the loop stops at 4. A box text that itself held a semicolon would be split in two.
    for (size_t at = 0; at < boxes.size();) {
      const size_t end = boxes.find(';', at);
      run.boxes.push_back(boxes.substr(at, end - at));
      at = end + 1;
    }
    // A search backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_NE(reply.rfind("child failed", 0), 0u) << reply;
    run.destinationLength = ReadFile(destination).size();
    return run;
  }
};

TEST_F(CompactionWriteErrorTest, AFolderListWithoutRoomEndsTheRunWithoutAHeader) {
  // Room for the task and its note, not for the folder list, which fails at its own
  // block: nothing after it is written, block 0 least of all.
  const LimitedRun run = CompactWithLimit(SmallFile(), 3 * kBlockSize);
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.findings, "");
  EXPECT_EQ(run.boxes, Lines{"Error writing output file."});
  EXPECT_LE(run.destinationLength, 3u * kBlockSize);
  const std::string bytes = ReadFile(destination);
  // Block 0 is written last, so a run that stops earlier leaves it as zeros.
  EXPECT_EQ(bytes.substr(0, kBlockSize), std::string(kBlockSize, '\0')) << "no header in block 0";
}

TEST_F(CompactionWriteErrorTest, RoomRunningOutBreaksTheChainAndTheFolderList) {
  // A task chain far longer than the write buffer, with room for 100 blocks.
  const LimitedRun run = CompactWithLimit(LongChainFile(3000), 100 * kBlockSize);
  EXPECT_EQ(run.result, 0);
  // The write that found no room, and the folder list's first allocation; the chain is
  // closed at its last block written, and no further chain is tried.
  EXPECT_EQ(run.findings, "An error occurred transferring tasks for Inbox.;");
  EXPECT_EQ(run.boxes, (Lines{"Error writing output file.", "Error writing output file."}));
  EXPECT_EQ(run.destinationLength, 100u * kBlockSize);
  // Blocks 0 to 99 fit, so 99 is the last one written. It was first written with a link to its
  // successor; EndPartialChain wrote it again with next 0.
  const std::vector<Block> blocks = Destination();
  EXPECT_EQ(blocks.at(99).Next(), 0) << "the chain ends at its last block written";
}

// Every link of a file points at a block of the file.
std::vector<std::string> LinksPastTheEnd(const std::vector<Block>& blocks) {
  std::vector<std::string> wrong;
  const auto check = [&](const std::string& what, WORD link) {
    // Link 0 means no neighbour and passes in any file that has a block. In a file of 12 blocks,
    // 11 passes and 12 is reported.
    if (link >= blocks.size()) wrong.push_back(what + " -> " + std::to_string(link));
  };
  for (size_t i = 1; i < blocks.size(); ++i) {
    check("next of " + std::to_string(i), blocks[i].Next());
    check("prev of " + std::to_string(i), blocks[i].Prev());
  }
  // A limit of zero blocks leaves an empty file, which has no header to look at. When the run
  // ended before the header was written, block 0 holds zeros and its heads pass as empty chains.
  if (!blocks.empty()) {
    const BYTE* header = blocks[0].Payload();
    for (const WordField head :
         {header::typesHead, header::foldersHead, header::contactsHead, header::calendarsHead, header::blockedHead}) {
      check("head at " + std::to_string(head.offset), Get(header, head));
    }
  }
  return wrong;
}

TEST_F(CompactionWriteErrorTest, EachLimitFailsAtItsBlockAndLeavesAWholeFile) {
  // Destination order: the task chain with the first task's three-block note inside it,
  // the folder list, the types, the contacts; the header last, in block 0.
  fixture::DataFile file;
  std::vector<fixture::Entry> tasks(40, fixture::Task("t"));
  tasks[0] = fixture::Task("with note", file.AddNote(std::string(600, 'n')));
  file.SetHead(header::foldersHead,
               file.AddFolders({fixture::Folder("Inbox", file.AddTasks(tasks)), fixture::Folder("Done")}));
  file.SetHead(header::typesHead, file.AddTypes(std::vector<fixture::Entry>(60, fixture::Type("Phone", 1))));
  file.SetHead(header::contactsHead, file.AddContacts(std::vector<fixture::Entry>(3, fixture::Contact("Ann"))));
  const std::string noRoom = "Error writing output file.";
  struct Case {
    const char* where;
    unsigned blocks;  // the room, in blocks
    int result;
    std::string findings;
  };
  // Block 1 takes the first tasks and block 2 is allocated as its successor before the note is
  // followed, so the note gets 3 to 5. The 40 tasks fill 20 blocks: 1, 2 and 6 to 23. The folder
  // list is block 24 and the types start at 25. A limit of n blocks allows numbers 0 to n-1, so 4
  // fails within the note, 12 within the tasks and 24 exactly at the folder list.
  const Case cases[] = {
      {"no room at all", 0, 0, "An error occurred writing the task reccord for the folder Inbox.;"},
      {"in the note chain", 4, 0,
       "An error occurred transferring notes for task with note.;An error occurred transferring tasks for Inbox.;"},
      {"in the task chain", 12, 0, "An error occurred transferring tasks for Inbox.;"},
      {"at the folder list", 24, 0, ""},
      {"in the type chain", 28, 1,
       "An error occurred transferring types.;An error occurred when writing data for contacts.;"},
      {"in the contact chain", 36, 1, "An error occurred transferring contacts.;"},
      {"with room to spare", 60, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const LimitedRun run = CompactWithLimit(file, c.blocks * kBlockSize);
    EXPECT_EQ(run.result, c.result);
    EXPECT_EQ(run.findings, c.findings);
    // Only the 60-block case has room for everything; the others must report the failed write and
    // fill their room exactly.
    if (c.blocks < 60) {
      ASSERT_FALSE(run.boxes.empty());
      EXPECT_EQ(run.boxes.front(), noRoom);
      EXPECT_EQ(run.destinationLength, c.blocks * kBlockSize) << "written up to the room, no further";
    }
    const std::vector<Block> blocks = Destination();
    // Checked for failed runs too: a broken chain has to end at a written block, whether or not a
    // header followed.
    EXPECT_EQ(LinksPastTheEnd(blocks), std::vector<std::string>{});
    if (c.result == 1) {
      ASSERT_FALSE(blocks.empty());
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(blocks[0].Payload()), 4), "KTZ*");
      // The count is the next block number, and a failed allocation uses its number up.
      EXPECT_GE(Get(blocks[0].Payload(), header::blockCount), blocks.size());
    }
  }
}

TEST_F(CompactionWriteErrorTest, EnoughRoomGivesACompleteFile) {
  const fixture::DataFile file = LongChainFile(1500);
  // The limit is the source's own length, the tightest that can succeed here: every block is in
  // use, so the compacted file is exactly as long, and needing even one block more would fail the
  // run.
  const LimitedRun run = CompactWithLimit(file, static_cast<unsigned long>(file.blockCount()) * kBlockSize);
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(run.boxes, Lines{});
  EXPECT_EQ(run.destinationLength, file.blockCount() * kBlockSize);
}
