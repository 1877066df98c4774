// compact run as a user runs it, driven from outside by VYR_SCRIPT and VYR_JOURNAL: on
// the offscreen platform, under a real file-size limit, and once under a real X server.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/child_process.h"
#include "tests/support/run_program.h"
#include "tests/support/sample_files.h"
#include "tests/support/scratch_dir.h"

namespace testing_support {
namespace {

// Each test gets a folder and variables of its own. The programs it starts inherit them, so the
// script, the journal and the pictures all have their place in dir.
class CompactProgramTest : public ::testing::Test {
 protected:
  CompactProgramTest() {
    fixture::CurrentSample().Save(dir / "current.vyr");
    // XDG wants a runtime folder that only its owner can enter; create_directory leaves the mode
    // to the umask, hence the chmod.
    std::filesystem::create_directory(dir / "runtime");
    ::chmod((dir / "runtime").c_str(), 0700);
    environment.Set("XDG_RUNTIME_DIR", dir / "runtime");
    environment.Set("QT_QPA_PLATFORM", "offscreen");
    environment.Set("QT_QPA_OFFSCREEN_NO_GLX", "1");
    environment.Set("VYR_SCRIPT", dir / "script");
    environment.Set("VYR_JOURNAL", dir / "journal");
    environment.Set("VYR_SHOTS", dir.path());
  }
  void Script(const std::string& lines) { WriteFile(dir / "script", lines); }
  // Read afresh at each call, so it shows the latest run. Text of "a", LF, "b", LF gives two lines
  // and no empty third; a last line without its LF is kept, and an empty journal gives no lines.
  std::vector<std::string> Journal() const {
    std::vector<std::string> lines;
    std::string all = ReadFile(dir / "journal");
    for (size_t start = 0; start < all.size();) {
      const size_t end = all.find('\n', start);
      lines.push_back(all.substr(start, end - start));
      start = end == std::string::npos ? all.size() : end + 1;
    }
    return lines;
  }
  bool Has(const std::string& line) const {
    const auto lines = Journal();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  // Declared before environment and so destroyed after it: the variables are put back before the
  // folder goes.
  ScratchDir dir;
  ScopedEnvironment environment;
};

const std::string kCompactTheSample =
    "# File > Compact... on the sample, then a picture of the main window\n"
    "resize 480 240\n"
    "menu File>Compact...\n"
    "open current.vyr\n"
    "save compacted.vyr\n"
    "shot main\n"
    "menu File>Exit\n";

TEST_F(CompactProgramTest, AScriptCompactsTheSampleAndTheJournalSaysWhatWasShown) {
  Script(kCompactTheSample);
  const ProgramRun run = RunProgram(COMPACT_PATH, {});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  const auto journal = Journal();
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal.front(), "window\tVyr Compact Utility");
  EXPECT_TRUE(Has("answer\t1\t" + dir / "compacted.vyr"));
  EXPECT_EQ(journal.back(), "exit\t0");
  EXPECT_TRUE(FileExists(dir / "compacted.vyr"));
  // Only a lower bound, as the drawn picture may differ between platforms and fonts.
  EXPECT_GT(ReadFile(dir / "main.png").size(), 1000u);
}

TEST_F(CompactProgramTest, AScriptThatDoesNotFitOrRunsOutEndsWithStatus3) {
  // The first line leaves a file dialog active, so the second finds no menu to choose from.
  Script("menu File>Compact...\nmenu File>Exit\n");
  EXPECT_EQ(RunProgram(COMPACT_PATH, {}).exitStatus, 3);
  EXPECT_TRUE(Has("script-error\tmenu File>Exit\tthe active window has no menu"));
  // This line can be carried out, but nothing follows it to close the box it opens.
  Script("menu Help>About Compact...\n");
  EXPECT_EQ(RunProgram(COMPACT_PATH, {}).exitStatus, 3);
  EXPECT_TRUE(Has("end-of-script"));
  environment.Set("VYR_SCRIPT", dir / "missing");
  EXPECT_EQ(RunProgram(COMPACT_PATH, {}).exitStatus, 3);
  // The first line can be this run's only if a run starts the journal anew rather than adding to
  // it.
  EXPECT_EQ(Journal().front(), "script-error\t" + dir / "missing" + "\tthe script cannot be read");
}

// A write that fails for lack of room, made real with a file-size limit on the program:
// the dump ends with "Command failed." and the next command runs as ever.
TEST_F(CompactProgramTest, CommandFailedEndsTheCommandAndTheNextOneWorks) {
  // Saved before the limit applies. The dump reaches 200000 bytes once a task takes about 133 of
  // them (200000 / 1500), while the compacted sample has to stay below it.
  fixture::DataFile big;
  for (int i = 0; i < 1500; ++i) big.AddTasks({fixture::Task("task " + std::to_string(i))});
  big.Save(dir / "big.vyr");
  // "press ok" closes the failure box; without it the next menu line would meet a window without a
  // menu.
  Script(
      "menu File>Dump...\nopen big.vyr\nsave dump.txt\npress ok\n"
      "menu File>Compact...\nopen current.vyr\nsave compacted.vyr\nmenu File>Exit\n");
  const std::string status = testing_support::RunWithFileSizeLimit(
      200000, [] { return std::to_string(RunProgram(COMPACT_PATH, {}).exitStatus); });
  EXPECT_EQ(status, "0");
  EXPECT_TRUE(Has("box\tCompact Windows Application\tCommand failed.\tstop\tok"));
  const auto journal = Journal();
  // Found again as a position, since the log line wanted is the first one after the box.
  const auto failed =
      std::find(journal.begin(), journal.end(), "box\tCompact Windows Application\tCommand failed.\tstop\tok");
  ASSERT_NE(failed, journal.end());
  // The log as the failed dump left it: its start and ticks, no end.
  const auto afterDump =
      std::find_if(failed, journal.end(), [](const std::string& l) { return l.rfind("log\t", 0) == 0; });
  ASSERT_NE(afterDump, journal.end());
  // rfind at position 0 is a starts-with test. The doubled backslashes match the journal's escaped
  // line ends, which keep a log of many lines on one.
  EXPECT_EQ(afterDump->rfind("log\tStarting dump of file...\\r\\n*", 0), 0u);
  EXPECT_EQ(afterDump->find("Finished"), std::string::npos);
  // The line before the final "exit". The box and log lines found above prove there are at least
  // two, so the index cannot wrap.
  EXPECT_EQ(journal[journal.size() - 2].rfind("log\tCompacting " + dir / "current.vyr", 0), 0u);
  EXPECT_TRUE(FileExists(dir / "compacted.vyr"));
}

// The real windowing path once: Debian's Xvfb and Qt's xcb platform.
TEST_F(CompactProgramTest, UnderARealXServerTheScriptRunsTheSame) {
  const char* xvfbRun = "/usr/bin/xvfb-run";
  if (::access(xvfbRun, X_OK) != 0) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
  environment.Set("QT_QPA_PLATFORM", "xcb");
  Script(kCompactTheSample);
  // -a takes a free display number, and xvfb-run passes on the exit status of the program it runs.
  const ProgramRun run = RunProgram(xvfbRun, {"-a", "-s", "-screen 0 1024x768x24", COMPACT_PATH});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_TRUE(Has("answer\t1\t" + dir / "compacted.vyr"));
  EXPECT_EQ(Journal().back(), "exit\t0");
  EXPECT_TRUE(FileExists(dir / "compacted.vyr"));
  EXPECT_GT(ReadFile(dir / "main.png").size(), 1000u);
}

}  // namespace
}  // namespace testing_support
