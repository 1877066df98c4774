// The files vyrtool makes: no more open to others than the source they are made from,
// never written through a link planted where they go, and a destination that a failed
// run leaves as it was.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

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

// Each command that makes a file from current.vyr, with DEST last.
const std::vector<std::vector<std::string>> kMakers = {
    {"compact", "current.vyr"},
    {"dump", "current.vyr"},
    {"export", "--format", "json", "current.vyr"},
};

std::vector<std::string> With(std::vector<std::string> command, const std::string& destination) {
  command.push_back(destination);
  return command;
}

std::string Octal(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode));
  return text;
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  ::lstat(path.c_str(), &st);
  return st.st_mode & 07777;
}

}  // namespace

TEST(VyrtoolPermissionsTest, WhatIsMadeFromAFileGrantsNoMoreThanIt) {
  ScratchDir dir;
  fixture::CurrentSample().Save(dir / "current.vyr");
  struct Case {
    mode_t source;
    mode_t umask;
    mode_t made;
  };
  const Case cases[] = {
      {0600, 022, 0600},
      {0640, 022, 0640},
      {0644, 022, 0644},
      {0660, 022, 0640},
      {0666, 022, 0644},
      {0600, 0, 0600},
      {0640, 0, 0640},
      {0666, 0, 0666},
      {0644, 077, 0600},
      // A read-only source still gives a file its owner can replace.
      {0400, 022, 0600},
      {0444, 022, 0644},
  };
  for (const std::vector<std::string>& command : kMakers) {
    for (const Case& c : cases) {
      SCOPED_TRACE(command[0] + " of a " + Octal(c.source) + " source, umask " + Octal(c.umask));
      ::chmod((dir / "current.vyr").c_str(), c.source);
      std::filesystem::remove(dir / "made");
      const mode_t umask = c.umask;
      ASSERT_EQ(RunVyrtool(With(command, "made"), [umask] { ::umask(umask); }).exitStatus, 0);
      EXPECT_EQ(ModeOf(dir / "made"), c.made);
    }
    // A destination that was there is no more open than a new one would be.
    SCOPED_TRACE(command[0] + " into a file that was there");
    ::chmod((dir / "current.vyr").c_str(), 0600);
    WriteFile(dir / "made", "old");
    ::chmod((dir / "made").c_str(), 0644);
    ASSERT_EQ(RunVyrtool(With(command, "made")).exitStatus, 0);
    EXPECT_EQ(ModeOf(dir / "made"), 0600);
  }
}

TEST(VyrtoolPermissionsTest, TheConversionsFileIsTheOwnersAlone) {
  ScratchDir dir;
  fixture::OldSample().Save(dir / "sample.vyr");
  std::string old = ReadFile(dir / "sample.vyr");
  // Long enough that its ticks fill the pipe: the conversion waits, its file open.
  old.resize(70000u * 196u, '\0');
  WriteFile(dir / "old.vyr", old);
  const mode_t previous = ::umask(0);
  StartedProgram run(VYRTOOL_PATH, {"compact", "--raw-log", "old.vyr", "out.vyr"});
  ::umask(previous);
  for (int i = 0; i < 2000 && !FileExists(dir / "QELCONV.TMP"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(FileExists(dir / "QELCONV.TMP"));
  EXPECT_EQ(ModeOf(dir / "QELCONV.TMP"), 0600);
  run.Signal(SIGTERM);
  EXPECT_EQ(run.Finish(), 128 + SIGTERM);
}

TEST(VyrtoolLinkTest, ALinkWhereTheFileGoesIsReplacedNotWrittenThrough) {
  ScratchDir dir;
  fixture::CurrentSample().Save(dir / "current.vyr");
  WriteFile(dir / "victim.txt", "precious");
  for (const std::vector<std::string>& command : kMakers) {
    SCOPED_TRACE(command[0]);
    ASSERT_EQ(RunVyrtool(With(command, "expected")).exitStatus, 0);
    for (const char* target : {"victim.txt", "elsewhere/nowhere.txt"}) {
      std::filesystem::remove(dir / "made");
      std::filesystem::create_symlink(dir / target, dir / "made");
      EXPECT_EQ(RunVyrtool(With(command, "made")).exitStatus, 0) << target;
      EXPECT_FALSE(std::filesystem::is_symlink(dir / "made")) << target;
      EXPECT_EQ(ReadFile(dir / "made"), ReadFile(dir / "expected")) << target;
    }
    EXPECT_EQ(ReadFile(dir / "victim.txt"), "precious");
    EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere"));
  }
  // A link to a device names no file to be made: it is followed, and stays.
  std::filesystem::create_symlink("/dev/null", dir / "null");
  EXPECT_EQ(RunVyrtool({"compact", "current.vyr", "null"}).exitStatus, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "null"));
}

TEST(VyrtoolFailedConversionTest, LeavesTheDestinationAsItWas) {
  // A current directory that cannot be written, even by root: the run is made as nobody
  // then. The source and the destination lie beside it.
  ScratchDir dir;
  fixture::OldSample().Save(dir / "old.vyr");
  WriteFile(dir / "dest.vyr", "the last good compaction");
  std::filesystem::create_directories(dir / "locked");
  ::chmod(dir.path().c_str(), 0755);
  ::chmod((dir / "old.vyr").c_str(), 0644);
  ::chmod((dir / "dest.vyr").c_str(), 0666);
  ::chmod((dir / "locked").c_str(), 0555);
  ASSERT_EQ(::chdir((dir / "locked").c_str()), 0);
  const ProgramRun run = RunVyrtool({"compact", "--raw-log", "../old.vyr", "../dest.vyr"}, [] {
    if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(126);
  });
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.err, "box: Cannot open conversion file\n");
  EXPECT_NE(run.out.find("Converting old Vyr data file\r\nAn error occurred converting the file\r\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(ReadFile(dir / "dest.vyr"), "the last good compaction");
  EXPECT_EQ(ReadFile(dir / "old.vyr"), fixture::OldSample().Bytes());
  EXPECT_TRUE(std::filesystem::is_empty(dir / "locked"));
}
