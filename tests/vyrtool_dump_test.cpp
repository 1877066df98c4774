// vyrtool dump: the same text as the Dump command, the priority names of its own
// application object, and an exit status for each way a dump ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/job/compact_job.h"
#include "core/app/vyr_app.h"
#include "tests/support/child_process.h"
#include "tests/support/fixture_writer.h"
#include "tests/support/recorder.h"
#include "tests/support/run_program.h"
#include "tests/support/scratch_dir.h"

using namespace layout;
using testing_support::ProgramRun;
using testing_support::ReadFile;
using testing_support::RunVyrtool;
using testing_support::ScratchDir;

namespace {

class VyrtoolDumpTest : public ::testing::Test {
 protected:
  // `scratch` is built before this body runs and has made its folder the current directory, so the
  // plain name "source.vyr" lands inside it.
  VyrtoolDumpTest() {
    // The dump's expected texts come from these two files: the priority names from AL to AP,
    // 03.03.1996 from the date pattern, and 14:05 from the 24-hour setting.
    scratch.WriteWindowsFile("VYR.INI", "[Vyr]\r\nAL=Urgent\r\nAM=High\r\nAN=Normal\r\nAO=Low\r\nAP=Someday\r\n");
    scratch.WriteWindowsFile("WIN.INI", "[intl]\r\nsShortDate=dd.mm.yyyy\r\niTime=1\r\ns2359=\r\n");
    fixture::DataFile file;
    file.AddNote("call before noon");
    file.AddTasks({fixture::Task("Call bank")
                       .Word(task_entry::priority, 55)
                       .Date(task_entry::startDate, 3, 3, 1996)
                       .Byte(task_entry::timeHour.offset, 14)
                       .Byte(task_entry::timeMinute.offset, 5),
                   fixture::Task("Pay rent")});
    file.AddCalendars(1);
    // The 2 is the number of the task block: the header is block 0, the note 1, the tasks 2. A
    // block added before the tasks would shift it.
    file.AddFolders({fixture::Folder("Inbox", 2, 1)});
    file.Save("source.vyr");
  }

  ScratchDir scratch;
};

TEST_F(VyrtoolDumpTest, WritesTheDumpCommandsText) {
  const ProgramRun run = RunVyrtool({"dump", "--raw-log", "source.vyr", "dump.txt"});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "Starting dump of file...\r\n***\r\nFinished dump of file\r\n");

  const std::string text = ReadFile(scratch / "dump.txt");
  EXPECT_NE(text.find("Title\tCall bank\r\nDate\t\r\nTime\t14:05\r\n"), std::string::npos);
  EXPECT_NE(text.find("Priority\tUrgent\r\n"), std::string::npos);
  EXPECT_NE(text.find("Priority\tSomeday\r\n"), std::string::npos);
  EXPECT_NE(text.find("Start Date\t03.03.1996\r\n"), std::string::npos);

  // The same dump made within this process is the yardstick. Comparing the whole texts covers what
  // the searches above do not look at.
  testing_support::Recorder recorder;
  const CVyrApp app;
  CCompactJob job;
  ASSERT_EQ(job.Dump("source.vyr", "again.txt"), 1);
  EXPECT_EQ(text, ReadFile(scratch / "again.txt"));
}

// The link and "./source.vyr" lead to the source under another name, so the refusal has to compare
// files and not the names given.
TEST_F(VyrtoolDumpTest, FailsWhenTheFilesCannotBeUsed) {
  std::filesystem::create_symlink("source.vyr", "link.txt");
  const std::string before = ReadFile("source.vyr");
  struct Case {
    std::vector<std::string> arguments;
    std::string err;
  };
  const Case cases[] = {
      {{"dump", "--raw-log", "source.vyr", "link.txt"}, "box: In and Out files must be different.\n"},
      {{"dump", "--raw-log", "source.vyr", "./source.vyr"}, "box: In and Out files must be different.\n"},
      {{"dump", "--raw-log", "missing.vyr", "dump.txt"}, "box: Cannot open missing.vyr\n"},
      {{"dump", "--raw-log", "source.vyr", "no/dump.txt"}, "box: Cannot create no/dump.txt\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[3]);
    const ProgramRun run = RunVyrtool(c.arguments);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
  }
  // Creating DEST through either name would have emptied the source.
  EXPECT_EQ(ReadFile("source.vyr"), before);
  EXPECT_FALSE(testing_support::FileExists(scratch / "dump.txt"));
}

// The file-size limit and the ignored signal pass to the program it starts.
TEST_F(VyrtoolDumpTest, FailedWriteIsCommandFailed) {
  // Saved before the limit applies: at 236 bytes a block, 1500 task blocks take 354000 bytes, more
  // than the limit allows. The dump passes 200000 bytes once a task averages over 133 bytes of
  // text.
  fixture::DataFile big;
  for (int i = 0; i < 1500; ++i) big.AddTasks({fixture::Task("task " + std::to_string(i))});
  big.Save("big.vyr");
  // The verdict comes back as a text, so a mismatch shows the exit status and error output in the
  // comparison below.
  const std::string result = testing_support::RunWithFileSizeLimit(200000, [] {
    const ProgramRun run = RunVyrtool({"dump", "--raw-log", "big.vyr", "dump.txt"});
    const bool asExpected = run.exitStatus == 2 && run.err == "box: Command failed.\n" &&
                            run.out.rfind("Starting dump of file...\r\n*", 0) == 0 &&
                            run.out.find("Finished") == std::string::npos;
    return asExpected ? std::string("as expected") : "exit " + std::to_string(run.exitStatus) + ", " + run.err;
  });
  EXPECT_EQ(result, "as expected");
  // A write that crosses the limit is cut off at it and the next one fails, so the unfinished dump
  // stays with exactly that size.
  EXPECT_EQ(std::filesystem::file_size(scratch / "dump.txt"), 200000u);
}

}  // namespace
