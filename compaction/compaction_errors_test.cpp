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

// One note block, one task block and one folder block behind the header make four blocks in all,
// one more than the header test below leaves room for.
fixture::DataFile SmallFile() {
  fixture::DataFile file;
  // Built from the inside out: a task entry carries the block number of its note and a folder
  // entry that of its tasks, so each must be added before the entry that names it.
  const WORD tasks = file.AddTasks({fixture::Task("Call bank", file.AddNote("before noon")), fixture::Task("Pay rent")});
  file.SetHead(header::foldersHead, file.AddFolders({fixture::Folder("Inbox", tasks), fixture::Folder("Done")}));
  return file;
}

// A file larger than any write buffer: one folder whose task chain has `blocks` blocks.
fixture::DataFile LongChainFile(UINT blocks) {
  fixture::DataFile file;
  // A task block holds two entries, so 3000 blocks take 6000 tasks.
  const WORD tasks = file.AddTasks(std::vector<fixture::Entry>(blocks * 2, fixture::Task("t")));
  file.SetHead(header::foldersHead, file.AddFolders({fixture::Folder("Inbox", tasks), fixture::Folder("Done")}));
  // A chain copied after the folder list: a run that went on past a failed list would show it in
  // one more box.
  file.SetHead(header::typesHead, file.AddTypes({fixture::Type("Phone", 1)}));
  return file;
}

}  // namespace

TEST_F(CompactionTest, RefusesADestinationThatIsTheSource) {
  const fixture::DataFile file = SmallFile();
  std::filesystem::create_directories(dir / "prefix/drive_c/VYR");
  // Named below as C:\vyr\data.vyr, so the drive and the letter case must both be resolved before
  // the two names lead to one file.
  const std::string inDriveC = dir / "prefix/drive_c/VYR/DATA.VYR";
  file.Save(inDriveC);
  file.Save(source);
  std::filesystem::create_symlink(source, dir / "link.vyr");
  // A hard link has a path of its own that resolves to itself, so comparing resolved names would
  // not find it; the files themselves have to be compared.
  std::filesystem::create_hard_link(source, dir / "hard.vyr");
  struct Case {
    std::string source, destination;
  };
  for (const Case& c : {Case{source, dir / "link.vyr"}, Case{source, "./source.vyr"}, Case{source, dir / "hard.vyr"},
                        Case{source, dir / "sub/../source.vyr"}, Case{inDriveC, "C:\\vyr\\data.vyr"},
                        Case{"./source.vyr", source}}) {
    SCOPED_TRACE(c.destination);
    // The system resolves "sub/.." only when sub exists.
    std::filesystem::create_directories(dir / "sub");
    // Creating a file empties one that is already there, so unchanged bytes show that the refusal
    // came before the destination was opened.
    const std::string before = ReadFile(c.source);
    recorder.boxes.clear();
    recorder.events.clear();
    CCompactJob job;
    EXPECT_EQ(job.Compact(c.source.c_str(), c.destination.c_str()), 0);
    EXPECT_EQ(ReadFile(c.source), before);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, "In and Out files must be different.");
    EXPECT_EQ(recorder.boxes[0].style, MB_ICONEXCLAMATION);
    EXPECT_EQ(recorder.boxes[0].caption, "Compact Windows Application");
    // The box is the one event; a log line would make it two.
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
  // The first two rows fail at the source, the last two at the destination with a good source. A
  // directory serves as a name that exists and yet can be neither opened nor created as a file.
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
  // The source is saved first, outside the limit. What the recorder gathers in the child stays
  // there, so it comes back as text, while the destination can be measured on the disk.
  LimitedRun CompactWithLimit(const fixture::DataFile& file, unsigned long limit) {
    file.Save(source);
    const std::string reply = RunWithFileSizeLimit(limit, [&] {
      const int result = CompactSaved();
      // Three lines: the result, the findings, the boxes, with a semicolon behind each item. No
      // item may hold a semicolon or a line break itself.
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
    // Skips the line break after the number; getline would otherwise take it for an empty findings
    // line and read the findings as the boxes.
    in.ignore();
    std::getline(in, run.findings);
    std::getline(in, boxes);
    // Each item ends in a semicolon, so the last step lands on the end of the text: "A;B;" gives A
    // and B. The findings stay unsplit, so a test compares them with their semicolons.
    for (size_t at = 0; at < boxes.size();) {
      const size_t end = boxes.find(';', at);
      run.boxes.push_back(boxes.substr(at, end - at));
      at = end + 1;
    }
    // A reply that starts with a word makes the read above store 0, the very result two of the
    // tests expect, so a failed child has to be caught here.
    EXPECT_NE(reply.rfind("child failed", 0), 0u) << reply;
    run.destinationLength = ReadFile(destination).size();
    return run;
  }
};

TEST_F(CompactionWriteErrorTest, HeaderIsNotCountedWrittenWhenItsBlocksDidNotReachTheFile) {
  // Everything fits the write buffer; the room runs out when the header sends it out.
  const LimitedRun run = CompactWithLimit(SmallFile(), 3 * kBlockSize);
  EXPECT_EQ(run.result, 0);
  // The chains were complete as far as the job could tell while they sat in the buffer, so none is
  // logged as broken.
  EXPECT_EQ(run.findings, "");
  EXPECT_EQ(run.boxes, Lines{"Error writing output file."});
  EXPECT_LE(run.destinationLength, 3u * kBlockSize);
  const std::string bytes = ReadFile(destination);
  EXPECT_EQ(bytes.substr(0, kBlockSize), std::string(kBlockSize, '\0')) << "no header in block 0";
}

TEST_F(CompactionWriteErrorTest, RoomRunningOutBreaksTheChainAndTheFolderList) {
  // A task chain far longer than the write buffer, with room for 100 blocks.
  const LimitedRun run = CompactWithLimit(LongChainFile(3000), 100 * kBlockSize);
  EXPECT_EQ(run.result, 0);
  // The failed write, the failed closing rewrite of the chain's last block, and the
  // folder list's first allocation; no further chain is tried.
  EXPECT_EQ(run.findings, "An error occurred transferring tasks for Inbox.;");
  EXPECT_EQ(run.boxes, (Lines{"Error writing output file.", "Error writing output file.", "Error writing output file."}));
  EXPECT_EQ(run.destinationLength, 100u * kBlockSize);
}

TEST_F(CompactionWriteErrorTest, EnoughRoomGivesACompleteFile) {
  const fixture::DataFile file = LongChainFile(1500);
  // Header, 1500 task blocks, one folder block and one type block: 1503 blocks or 354,708 bytes,
  // so the limit fits the result to the byte.
  const LimitedRun run = CompactWithLimit(file, static_cast<unsigned long>(file.blockCount()) * kBlockSize);
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(run.boxes, Lines{});
  EXPECT_EQ(run.destinationLength, file.blockCount() * kBlockSize);
}
