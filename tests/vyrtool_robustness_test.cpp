// vyrtool against what users' machines do to it: signals in the middle of a run, a
// second run on the same destination, settings files that are not files, names that
// look like DOS paths (host names all the same), a dump into a pipe.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <cstring>
#include <thread>

#include "core/datafile/block.h"
#include "tests/support/fixture_writer.h"
#include "tests/support/run_program.h"
#include "tests/support/sample_files.h"
#include "tests/support/scratch_dir.h"

using testing_support::FileExists;
using testing_support::ProgramRun;
using testing_support::ReadFile;
using testing_support::RunVyrtool;
using testing_support::ScratchDir;
using testing_support::StartedProgram;
using testing_support::WriteFile;

namespace {

// An old-format file long enough that its conversion ticks more than a pipe holds.
std::string LongOldFile(const ScratchDir& dir) {
  fixture::OldSample().Save(dir / "sample.vyr");
  std::string bytes = ReadFile(dir / "sample.vyr");
  bytes.resize(70000u * 196u, '\0');
  return bytes;
}

}  // namespace

TEST(VyrtoolSignalTest, EachSignalRemovesTheTemporaryFileAndEndsWith128PlusItsNumber) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
    SCOPED_TRACE(strsignal(signal));
    ScratchDir dir;
    const std::string source = LongOldFile(dir);
    WriteFile(dir / "old.vyr", source);
    StartedProgram run(VYRTOOL_PATH, {"compact", "--raw-log", "old.vyr", "out.vyr"});
    // The conversion waits on the full pipe, its temporary file written in part.
    for (int i = 0; i < 2000 && !FileExists(dir / "QELCONV.TMP"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(FileExists(dir / "QELCONV.TMP"));
    run.Signal(signal);
    EXPECT_EQ(run.Finish(), 128 + signal);
    EXPECT_FALSE(FileExists(dir / "QELCONV.TMP"));
    EXPECT_EQ(ReadFile(dir / "old.vyr"), source);
    const std::string out = ReadFile(dir / "out.vyr");
    EXPECT_EQ(out.substr(0, std::min<size_t>(out.size(), kBlockSize)),
              std::string(std::min<size_t>(out.size(), kBlockSize), '\0'))
        << "no header: the next run rejects the file";
  }
}

TEST(VyrtoolLockTest, ADestinationAnotherRunHoldsKeepsItsBytes) {
  ScratchDir dir;
  fixture::CurrentSample().Save(dir / "current.vyr");
  WriteFile(dir / "busy.vyr", "another run's bytes");
  const int held = ::open((dir / "busy.vyr").c_str(), O_RDWR);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  // The lock is held by this process; the run is another.
  const ProgramRun run = RunVyrtool({"compact", "current.vyr", "busy.vyr"});
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.err, "vyrtool: Cannot create busy.vyr\nvyrtool: reason: Device or resource busy\n");
  EXPECT_EQ(ReadFile(dir / "busy.vyr"), "another run's bytes");
  ::close(held);
  EXPECT_EQ(RunVyrtool({"compact", "current.vyr", "busy.vyr"}).exitStatus, 0) << "free once the other run ends";
}

TEST(VyrtoolSettingsTest, SettingsThatAreNotFilesCountAsMissing) {
  ScratchDir dir;
  fixture::CurrentSample().Save(dir / "current.vyr");
  const std::string windows = dir / "prefix/drive_c/WINDOWS";
  ASSERT_EQ(::mkfifo((windows + "/VYR.INI").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", windows + "/WIN.INI");
  EXPECT_EQ(RunVyrtool({"--help"}).exitStatus, 0);
  EXPECT_EQ(RunVyrtool({"compact", "current.vyr", "out.vyr"}).exitStatus, 0);
  const ProgramRun dump = RunVyrtool({"dump", "current.vyr", "out.txt"});
  EXPECT_EQ(dump.exitStatus, 0);
  EXPECT_NE(ReadFile(dir / "out.txt").find("Start Date\t03/03/96\r\n"), std::string::npos) << "the default formats";
  rusage usage{};
  ::getrusage(RUSAGE_CHILDREN, &usage);
  EXPECT_LT(usage.ru_maxrss, 64 * 1024) << "kilobytes at most, of a file without end";
}

TEST(VyrtoolNamesTest, NamesWithoutADriveAreTheSystemsNames) {
  ScratchDir dir;
  fixture::CurrentSample().Save(dir / "current.vyr");
  WriteFile(dir / "keep.txt", "keep me");
  EXPECT_EQ(RunVyrtool({"compact", "current.vyr", "KEEP.TXT"}).exitStatus, 0);
  EXPECT_EQ(ReadFile(dir / "keep.txt"), "keep me");
  EXPECT_TRUE(FileExists(dir / "KEEP.TXT"));

  // sub/.. goes through the link, to where it points.
  std::filesystem::create_directories(dir / "real/inner");
  std::filesystem::create_directory_symlink(dir / "real/inner", dir / "sub");
  EXPECT_EQ(RunVyrtool({"compact", "current.vyr", "sub/../o.vyr"}).exitStatus, 0);
  EXPECT_TRUE(FileExists(dir / "real/o.vyr"));

  EXPECT_EQ(RunVyrtool({"compact", "current.vyr", "a\\b.vyr"}).exitStatus, 0);
  EXPECT_EQ(RunVyrtool({"dump", "a\\b.vyr", "a.txt"}).exitStatus, 0) << "a backslash is part of the name";

  // A name that looks like a DOS path is a host name as well: a file of that name here,
  // not a file on drive C: of the prefix.
  EXPECT_EQ(RunVyrtool({"compact", "current.vyr", "C:\\X.VYR"}).exitStatus, 0);
  EXPECT_EQ(RunVyrtool({"dump", "C:\\X.VYR", "C:\\X.TXT"}).exitStatus, 0);
  EXPECT_TRUE(FileExists(dir / "C:\\X.VYR"));
  EXPECT_TRUE(FileExists(dir / "C:\\X.TXT"));
  EXPECT_FALSE(FileExists(dir / "prefix/drive_c/X.VYR"));
  EXPECT_FALSE(FileExists(dir / "prefix/drive_c/X.TXT"));

  // After "--", a name may start with a dash.
  EXPECT_EQ(RunVyrtool({"compact", "--", "current.vyr", "-x.vyr"}).exitStatus, 0);
  EXPECT_TRUE(FileExists(dir / "-x.vyr"));
}

TEST(VyrtoolDumpToStandardOutputTest, TheTextGoesToStandardOutputAndTheLogToStandardError) {
  ScratchDir dir;
  fixture::CurrentSample().Save(dir / "current.vyr");
  ASSERT_EQ(RunVyrtool({"dump", "current.vyr", "file.txt"}).exitStatus, 0);
  const ProgramRun run = RunVyrtool({"dump", "--raw-log", "current.vyr", "-"});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.out, ReadFile(dir / "file.txt"));
  EXPECT_EQ(run.err.rfind("Starting dump of file...\r\n", 0), 0u) << run.err;
}
