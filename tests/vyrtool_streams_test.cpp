// vyrtool's standard streams as the shell hands them over: closed, open on the source,
// open for appending, shared with the commands around it; and destinations that cannot
// seek, which a compaction cannot write.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/sample_files.h"
#include "tests/support/scratch_dir.h"

using testing_support::InChild;
using testing_support::ProgramRun;
using testing_support::ReadFile;
using testing_support::RunVyrtool;
using testing_support::ScratchDir;
using testing_support::WriteFile;

namespace {

// The commands that write a text, with DEST last.
const std::vector<std::vector<std::string>> kTextCommands = {
    {"dump", "current.vyr"},
    {"export", "--format", "json", "current.vyr"},
    {"export", "--format", "ics", "current.vyr"},
    {"export", "--format", "vcf", "current.vyr"},
};

// The command comes by value, so the shared table stays as it is: {"dump", "current.vyr"} with "-"
// gives dump current.vyr -.
std::vector<std::string> With(std::vector<std::string> command, const std::string& destination) {
  command.push_back(destination);
  return command;
}

// In the child: `path`, opened with `flags`, becomes standard output.
InChild OutputTo(const std::string& path, int flags) {
  // Both values are captured by copy, because the function runs in the child, after OutputTo has
  // returned.
  return [path, flags] {
    // The flags hold no O_CREAT in the calls below, so the file must exist already and the mode
    // goes unused.
    const int fd = ::open(path.c_str(), flags, 0600);
    ::dup2(fd, STDOUT_FILENO);
    ::close(fd);
  };
}

// Captured by copy as well: the list passed in is a temporary, gone before the child runs.
InChild Closing(std::vector<int> descriptors) {
  return [descriptors] {
    for (const int fd : descriptors) ::close(fd);
  };
}

}  // namespace

// The destination is "-", which never equals the source's name, so a comparison of names alone
// would let these runs through.
TEST(VyrtoolStandardOutputTest, NeverReplacesTheSource) {
  ScratchDir dir;
  fixture::CurrentSample().Save(dir / "current.vyr");
  const std::string source = ReadFile(dir / "current.vyr");
  struct Case {
    const char* name;
    InChild inChild;
    int status;
    std::string err;
  };
  const std::string refused = "vyrtool: In and Out files must be different.\n";
  // Neither open of the source has O_TRUNC, so opening it leaves its bytes alone and a change
  // could come only from the run.
  const Case cases[] = {
      // Closed: it is /dev/null by the time anything is opened.
      {"closed", Closing({STDOUT_FILENO}), 0, ""},
      {"the source read-write", OutputTo(dir / "current.vyr", O_RDWR), 2, refused},
      {"the source for appending", OutputTo(dir / "current.vyr", O_WRONLY | O_APPEND), 2, refused},
  };
  for (const std::vector<std::string>& command : kTextCommands) {
    for (const Case& c : cases) {
      // The word before the source tells the commands apart: "dump" for the first, then "json",
      // "ics" and "vcf".
      SCOPED_TRACE(command[command.size() - 2] + ", standard output " + c.name);
      const ProgramRun run = RunVyrtool(With(command, "-"), c.inChild);
      EXPECT_EQ(run.exitStatus, c.status);
      // A dump that succeeds is left out: with its text on standard output, its log goes to
      // standard error, which is then not empty.
      if (command[0] == "export" || c.status == 2) {
        EXPECT_EQ(run.err, c.err);
      }
      // Checked after each run, since they all read the same file and damage must show under the
      // case that did it.
      EXPECT_EQ(ReadFile(dir / "current.vyr"), source);
    }
  }
}

TEST(VyrtoolStandardOutputTest, IsWrittenAsItStandsAtItsOffset) {
  ScratchDir dir;
  fixture::CurrentSample().Save(dir / "current.vyr");
  for (const std::vector<std::string>& command : kTextCommands) {
    SCOPED_TRACE(command[command.size() - 2]);
    // The same command into a named file gives the text that the two runs below must reproduce.
    ASSERT_EQ(RunVyrtool(With(command, "named.txt")).exitStatus, 0);
    const std::string text = ReadFile(dir / "named.txt");

    // As `{ echo before; vyrtool ... -; echo after; } > out.txt` has it: one offset shared
    // by the three.
    const int shared = ::open((dir / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // This moves the offset to 7, where the run's text has to begin.
    ASSERT_EQ(::write(shared, "before\n", 7), 7);
    // dup2 shares the open file and its offset with the parent. A run that truncated the file or
    // wrote from offset 0 would lose "before", and "after" lands behind the text only if the run
    // moved this same offset.
    const ProgramRun run = RunVyrtool(With(command, "-"), [shared] { ::dup2(shared, STDOUT_FILENO); });
    ASSERT_EQ(::write(shared, "after\n", 6), 6);
    ::close(shared);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(ReadFile(dir / "out.txt"), "before\n" + text + "after\n");

    // Opened for appending (`>>`): after what the file holds.
    WriteFile(dir / "log.txt", "kept\n");
    // The descriptor starts at offset 0, but O_APPEND sends each write to the end, behind the 5
    // bytes of "kept\n".
    EXPECT_EQ(RunVyrtool(With(command, "-"), OutputTo(dir / "log.txt", O_WRONLY | O_APPEND)).exitStatus, 0);
    EXPECT_EQ(ReadFile(dir / "log.txt"), "kept\n" + text);
  }
}

TEST(VyrtoolClosedStreamsTest, OutputsAreRightAndTheLogGoesNowhereHarmful) {
  ScratchDir dir;
  fixture::OldSample().Save(dir / "old.vyr");
  fixture::CurrentSample().Save(dir / "current.vyr");
  const std::vector<std::vector<std::string>> commands = {
      {"compact", "old.vyr", "out.vyr"},
      {"compact", "--raw-log", "current.vyr", "out.vyr"},
      {"dump", "current.vyr", "out.vyr"},
      {"export", "--format", "json", "current.vyr", "out.vyr"},
  };
  for (const std::vector<std::string>& command : commands) {
    ASSERT_EQ(RunVyrtool(command).exitStatus, 0);
    const std::string expected = ReadFile(dir / "out.vyr");
    // open returns the lowest free descriptor. With 1 closed, a file opened by the run could
    // become descriptor 1 and take in the log meant for standard output; with 0 and 1 closed, the
    // second file opened could.
    for (const std::vector<int>& closed : std::vector<std::vector<int>>{{0, 1}, {1}, {0, 1, 2}, {2}}) {
      SCOPED_TRACE(command[0] + " " + command[1] + " with " + std::to_string(closed.size()) + " closed from " +
                   std::to_string(closed[0]));
      // Without this, the file left by the run before would pass the comparison even if this run
      // wrote nothing.
      std::filesystem::remove(dir / "out.vyr");
      EXPECT_EQ(RunVyrtool(command, Closing(closed)).exitStatus, 0);
      EXPECT_EQ(ReadFile(dir / "out.vyr"), expected);
    }
  }
  // The sources are opened by the runs too, so a stray log could have landed in them as well as in
  // the output.
  EXPECT_EQ(ReadFile(dir / "old.vyr"), fixture::OldSample().Bytes());
  EXPECT_EQ(ReadFile(dir / "current.vyr"), fixture::CurrentSample().Bytes());
}

TEST(VyrtoolUnseekableDestinationTest, ACompactionIsRefusedBeforeAnythingIsWritten) {
  ScratchDir dir;
  fixture::CurrentSample().Save(dir / "current.vyr");
  // Each destination with its reader, which must find nothing in it.
  ASSERT_EQ(::mkfifo((dir / "p.fifo").c_str(), 0600), 0);
  // O_NONBLOCK lets this open return with no writer yet. With a reader in place, opening the FIFO
  // for writing does not wait either.
  const int fifo = ::open((dir / "p.fifo").c_str(), O_RDONLY | O_NONBLOCK);
  int pipeEnds[2];
  // The test keeps the write end open, so reading the empty pipe would wait forever without
  // O_NONBLOCK.
  ASSERT_EQ(::pipe2(pipeEnds, O_NONBLOCK), 0);
  // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test process.
  const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(::grantpt(terminal), 0);
  ASSERT_EQ(::unlockpt(terminal), 0);
  // Copied into a string at once, as ptsname returns a buffer that a later call may overwrite. The
  // other side can be opened only after grantpt and unlockpt.
  const std::string terminalName = ::ptsname(terminal);
  // The pipe on descriptor 5 of the child, as `>(cat > p.vyr)` hands one over, or as its
  // standard output.
  const int writeEnd = pipeEnds[1];
  // A descriptor made by dup2 stays open across exec, so /dev/fd/5 names the pipe in the program
  // that is run.
  const InChild pipeAt5 = [writeEnd] { ::dup2(writeEnd, 5); };
  const InChild pipeAsOutput = [writeEnd] { ::dup2(writeEnd, STDOUT_FILENO); };
  struct Case {
    std::string destination;
    int reader;
    InChild inChild;
  };
  const Case cases[] = {
      {dir / "p.fifo", fifo, {}},
      {"/dev/fd/5", pipeEnds[0], pipeAt5},
      {"/dev/stdout", pipeEnds[0], pipeAsOutput},
      {terminalName, terminal, {}},
  };
  for (const Case& c : cases) {
    for (const bool raw : {false, true}) {
      SCOPED_TRACE(c.destination + (raw ? " --raw-log" : ""));
      std::vector<std::string> arguments = {"compact", "current.vyr", c.destination};
      // The option goes right after the command: compact --raw-log current.vyr DEST.
      if (raw) arguments.insert(arguments.begin() + 1, "--raw-log");
      const ProgramRun run = RunVyrtool(arguments, c.inChild);
      EXPECT_EQ(run.exitStatus, 2);
      // The raw log puts "box: " before the first line and has no reason line; the line about
      // seeking is the same in both.
      EXPECT_EQ(run.err, (raw ? "box: Cannot create " : "vyrtool: Cannot create ") + c.destination +
                             (raw ? "" : "\nvyrtool: reason: Illegal seek") + "\nvyrtool: " + c.destination +
                             " cannot seek: a compacted file is written out of order, so DEST must be a file, not a "
                             "pipe, a FIFO or a terminal\n");
      char buffer[4096];
      // 0 is the end of a FIFO that has no writer, -1 an empty pipe or terminal with nothing to
      // read; a single byte written would give 1.
      EXPECT_LE(::read(c.reader, buffer, sizeof buffer), 0) << "nothing was written";
    }
  }
  // The dump writes in order: into a pipe it goes as it would go into a file.
  ASSERT_EQ(RunVyrtool({"dump", "current.vyr", "dump.txt"}).exitStatus, 0);
  const std::string text = ReadFile(dir / "dump.txt");
  // Nobody reads until the run has ended, so a text larger than the pipe could not be written
  // whole.
  ASSERT_LT(text.size(), 65536u) << "the pipe holds it";
  EXPECT_EQ(RunVyrtool({"dump", "current.vyr", "/dev/fd/5"}, pipeAt5).exitStatus, 0);
  // One byte more than the text, so that anything written after it would raise the count read.
  std::string arrived(text.size() + 1, '\0');
  EXPECT_EQ(::read(pipeEnds[0], arrived.data(), arrived.size()), static_cast<ssize_t>(text.size()));
  EXPECT_EQ(arrived.substr(0, text.size()), text);
  for (const int fd : {fifo, pipeEnds[0], pipeEnds[1], terminal}) ::close(fd);
}
