// vyrtool as scripts use it: its log on standard output, message boxes on standard
// error, and an exit status that tells a clean run from one with problems and a failure.
#include <gtest/gtest.h>

#include "core/job/compact_job.h"
#include "tests/support/recorder.h"
#include "tests/support/run_program.h"
#include "tests/support/sample_files.h"
#include "tests/support/scratch_dir.h"

using testing_support::ProgramRun;
using testing_support::ReadFile;
using testing_support::RunVyrtool;
using testing_support::ScratchDir;

namespace {

// The log window's text after the same job run in this process.
std::string LogOf(const std::string& source, const std::string& destination) {
  testing_support::Recorder recorder;
  CCompactJob job;
  job.Compact(source.c_str(), destination.c_str());
  return recorder.log;
}

}  // namespace

// Runs each sample through the program and through CCompactJob in this process, then compares the
// logs and the compacted bytes. A bare name and dir / name must mean the same file, so this relies
// on the scratch directory being the current one for both.
TEST(VyrtoolTest, RawLogIsTheLogWindowsText) {
  ScratchDir dir;
  fixture::CurrentSample().Save(dir / "current.vyr");
  fixture::OldSample().Save(dir / "old.vyr");
  for (const char* name : {"current.vyr", "old.vyr"}) {
    SCOPED_TRACE(name);
    const ProgramRun run = RunVyrtool({"compact", "--raw-log", name, "out.vyr"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.err, "");
    const std::string compacted = ReadFile(dir / "out.vyr");
    // LogOf also writes again.vyr, which the next check reads, so these two cannot change places.
    EXPECT_EQ(run.out, LogOf(name, "again.vyr"));
    EXPECT_EQ(compacted, ReadFile(dir / "again.vyr"));
  }
}

TEST(VyrtoolTest, PlainLogHasLineFeeds) {
  ScratchDir dir;
  fixture::OldSample().Save(dir / "old.vyr");
  const ProgramRun run = RunVyrtool({"compact", "old.vyr", "out.vyr"});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.out.find('\r'), std::string::npos);
  // A search from the end that starts at position 0 can match only there, which makes this a
  // prefix test.
  EXPECT_EQ(run.out.rfind("Compacting old.vyr...\n\nConverting old Vyr data file\n*", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("*\nThe compaction operation is complete."), std::string::npos) << run.out;
}

TEST(VyrtoolTest, ExitStatusTellsProblemsAndFailures) {
  ScratchDir dir;
  fixture::DataFile damaged = fixture::CurrentSample();
  damaged.SetStoredBlockCount(99);
  damaged.Save(dir / "damaged.vyr");
  fixture::CurrentSample().Save(dir / "good.vyr");
  // 500 bytes are two whole blocks of 236 and 28 over, so the file is refused for what its first
  // block holds, not for being too short.
  testing_support::WriteFile(dir / "junk.vyr", std::string(500, 'j'));
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string err;
  };
  // An empty err with status 2 stands for the usage text, as in the last two rows. "./good.vyr"
  // spells the source another way, so comparing the two names as strings would not find them
  // equal.
  const std::vector<Case> cases = {
      {{"compact", "--raw-log", "good.vyr", "out.vyr"}, 0, ""},
      {{"compact", "--raw-log", "damaged.vyr", "out.vyr"}, 1, ""},
      {{"compact", "--raw-log", "junk.vyr", "out.vyr"},
       2,
       "vyrtool: junk.vyr is not a Vyr data file: its first block holds no Vyr header (neither a current one nor one "
       "of version 114)\n"},
      {{"compact", "--raw-log", "missing.vyr", "out.vyr"}, 2, "box: Cannot open missing.vyr\n"},
      {{"compact", "--raw-log", "good.vyr", "./good.vyr"}, 2, "box: In and Out files must be different.\n"},
      {{"compact", "--raw-log", "good.vyr", "no/such/out.vyr"}, 2, "box: Cannot create no/such/out.vyr\n"},
      {{"compact", "good.vyr"}, 2, ""},
      {{"frobnicate", "good.vyr", "out.vyr"}, 2, ""},
  };
  for (const Case& c : cases) {
    // Four arguments give "compact good.vyr" from index 2; the row with two has no index 2 and
    // falls back to index 1.
    SCOPED_TRACE(c.arguments[0] + " " + c.arguments[c.arguments.size() > 2 ? 2 : 1]);
    const ProgramRun run = RunVyrtool(c.arguments);
    EXPECT_EQ(run.exitStatus, c.status);
    // {"compact", "good.vyr"} has status 2, no err and two arguments, so all three conditions fail
    // and only the usage text is looked for.
    if (c.status != 2 || !c.err.empty() || c.arguments.size() == 4) {
      EXPECT_EQ(run.err, c.err);
    } else {
      EXPECT_NE(run.err.find("usage: vyrtool"), std::string::npos);
    }
  }
  // Checked after all the runs, among them the one whose destination was the source itself.
  EXPECT_EQ(ReadFile(dir / "good.vyr"), fixture::CurrentSample().Bytes());
}

TEST(VyrtoolTest, HelpDocumentsTheExitStatuses) {
  const ProgramRun run = RunVyrtool({"--help"});
  EXPECT_EQ(run.exitStatus, 0);
  // Help text is wrapped at spaces, so a longer phrase here could be split over two lines and not
  // be found.
  for (const char* text : {"vyrtool compact", "vyrtool dump", "--raw-log", "Exit status", "box: TEXT"}) {
    EXPECT_NE(run.out.find(text), std::string::npos) << text;
  }
}

// Compares byte for byte, so a change to the fixture writer's output needs the bundled samples
// made anew, and the reverse.
TEST(SamplesTest, BundledSamplesAreWhatTheFixtureWriterMakes) {
  EXPECT_EQ(ReadFile(std::string(VYR_SOURCE_DIR) + "/samples/current.vyr"), fixture::CurrentSample().Bytes());
  EXPECT_EQ(ReadFile(std::string(VYR_SOURCE_DIR) + "/samples/old114.vyr"), fixture::OldSample().Bytes());
}
