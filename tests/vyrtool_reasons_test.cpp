// What vyrtool says of a run that cannot do what it was asked: a file error with the
// system's reason, a file that is no Vyr data file at all, no empty DEST left behind by a
// run that made it and failed, and after a compaction that reported problems, the dump
// that recovers the data.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/datafile/block.h"
#include "tests/support/fixture_writer.h"
#include "tests/support/run_program.h"
#include "tests/support/sample_files.h"
#include "tests/support/scratch_dir.h"

using testing_support::FileExists;
using testing_support::InChild;
using testing_support::ProgramRun;
using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::RunVyrtool;
using testing_support::ScratchDir;
using testing_support::WriteFile;

namespace {

// In the child: the run is made as nobody, whom a file's permissions refuse as they
// refuse any user (root reads everything).
void AsNobody() {
  if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(126);
}

std::string LastLine(std::string text) {
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text.substr(text.rfind('\n') + 1);
}

// A text file of the kind a user may give by mistake: no block of it is a Vyr block.
std::string Passwords() {
  std::string text;
  for (int i = 0; i < 40; ++i)
    text += "user" + std::to_string(i) + ":x:" + std::to_string(1000 + i) + ":100::/home:/bin/sh\n";
  return text;
}

// A data file whose block 0 is lost (all zeros): its task block is still there.
std::string HeaderLost() {
  fixture::DataFile file;
  file.AddTasks({fixture::Task("Kept anyway")});
  file.SetBlockHeader(0, 0, 0, 0, 0);
  std::vector<BYTE>& header = file.Raw(0);
  std::fill(header.begin(), header.end(), 0);
  return file.Bytes();
}

const std::string kNoHeader =
    " is not a Vyr data file: its first block holds no Vyr header (neither a current one nor one of version 114)";

}  // namespace

TEST(VyrtoolReasonTest, FileErrorsSayTheSystemsReason) {
  ScratchDir dir;
  ::chmod(dir.path().c_str(), 0755);
  fixture::CurrentSample().Save(dir / "current.vyr");
  ::chmod((dir / "current.vyr").c_str(), 0644);
  fixture::CurrentSample().Save(dir / "locked.vyr");
  ::chmod((dir / "locked.vyr").c_str(), 0);
  std::filesystem::create_directory(dir / "dir.vyr");
  std::filesystem::create_directory(dir / "ro");
  ::chmod((dir / "ro").c_str(), 0555);
  const std::string missing = "vyrtool: reason: No such file or directory\n";
  const std::string folder = "vyrtool: reason: Is a directory\n";
  const std::string denied = "vyrtool: reason: Permission denied\n";
  struct Case {
    std::vector<std::string> arguments;
    InChild inChild;
    std::string err;
  };
  const std::vector<Case> cases = {
      {{"compact", "missing.vyr", "out.vyr"}, {}, "vyrtool: Cannot open missing.vyr\n" + missing},
      {{"dump", "dir.vyr", "out.txt"}, {}, "vyrtool: Cannot open dir.vyr\n" + folder},
      {{"check", "locked.vyr"}, AsNobody, "vyrtool: Cannot open locked.vyr\n" + denied},
      {{"check", "missing.vyr"}, {}, "vyrtool: Cannot open missing.vyr\n" + missing},
      {{"check", "dir.vyr"}, {}, "vyrtool: Cannot open dir.vyr\n" + folder},
      {{"export", "locked.vyr", "out.json"}, AsNobody, "vyrtool: Cannot open locked.vyr\n" + denied},
      {{"compact", "current.vyr", "dir.vyr"}, {}, "vyrtool: Cannot create dir.vyr\n" + folder},
      {{"dump", "current.vyr", "no/such/out.txt"}, {}, "vyrtool: Cannot create no/such/out.txt\n" + missing},
      {{"compact", "current.vyr", "ro/out.vyr"}, AsNobody, "vyrtool: Cannot create ro/out.vyr\n" + denied},
      {{"export", "current.vyr", "ro/out.json"}, AsNobody, "vyrtool: Cannot create ro/out.json\n" + denied},
      // The raw log's boxes are the program's own texts, nothing added.
      {{"compact", "--raw-log", "missing.vyr", "out.vyr"}, {}, "box: Cannot open missing.vyr\n"},
      {{"dump", "--raw-log", "current.vyr", "dir.vyr"}, {}, "box: Cannot create dir.vyr\n"},
  };
  for (const Case& c : cases) {
    std::string line = "vyrtool";
    for (const std::string& argument : c.arguments) line += " " + argument;
    SCOPED_TRACE(line);
    const ProgramRun run = RunVyrtool(c.arguments, c.inChild);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.err, c.err);
    // A check that cannot open its file reports nothing of it: it has not checked it.
    if (c.arguments[0] == "check") {
      EXPECT_EQ(run.out, "");
    }
  }
  // A write that fails says why, each time: a device that is always full.
  const ProgramRun full = RunVyrtool({"compact", "current.vyr", "/dev/full"});
  EXPECT_EQ(full.exitStatus, 2);
  EXPECT_EQ(full.err.rfind("vyrtool: Error writing output file.\nvyrtool: reason: No space left on device\n", 0), 0u)
      << full.err;
  const ProgramRun fullExport = RunVyrtool({"export", "-f", "json", "current.vyr", "/dev/full"});
  EXPECT_EQ(fullExport.exitStatus, 2);
  EXPECT_EQ(fullExport.err, "vyrtool: Command failed.\nvyrtool: reason: No space left on device\n");
  // The JSON report of a file that cannot be opened carries the reason too.
  const ProgramRun json = RunVyrtool({"check", "--json", "missing.vyr"});
  EXPECT_EQ(json.exitStatus, 2);
  EXPECT_NE(json.out.find(R"("kind":"box","text":"Cannot open missing.vyr","reason":"No such file or directory")"),
            std::string::npos)
      << json.out;
}

TEST(VyrtoolNotADataFileTest, EachCommandSaysSoAndCheckAndExportWriteNothing) {
  ScratchDir dir;
  WriteFile(dir / "passwd", Passwords());
  WriteFile(dir / "empty.vyr", "");
  WriteFile(dir / "kept.json", "an earlier export");
  struct Case {
    std::string file;
    std::string said;
    bool compacted;  // the compaction takes its first block for a header
  };
  const Case files[] = {{"passwd", "vyrtool: passwd" + kNoHeader, true},
                        {"empty.vyr", "vyrtool: empty.vyr is not a Vyr data file: it is empty", false}};
  for (const Case& f : files) {
    SCOPED_TRACE(f.file);
    ProgramRun run = RunVyrtool({"check", f.file});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.err, f.said + "\n");
    EXPECT_EQ(run.out, "");

    run = RunVyrtool({"check", "--json", f.file});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.err, f.said + "\n");
    EXPECT_NE(run.out.find(R"("status":"unreadable")"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(R"("findings":[{"kind":"not-a-data-file","text":"The file is not a Vyr data file: )"),
              std::string::npos)
        << run.out;

    for (const char* destination : {"new.json", "kept.json"}) {
      run = RunVyrtool({"export", f.file, destination});
      EXPECT_EQ(run.exitStatus, 2);
      EXPECT_EQ(run.err, f.said + "\n");
    }
    EXPECT_FALSE(FileExists(dir / "new.json"));
    EXPECT_EQ(ReadFile(dir / "kept.json"), "an earlier export");

    // The compaction reads a header as the window's does, by its kind alone, and goes
    // on where it can; vyrtool says what the file is, and the status is no clean one.
    run = RunVyrtool({"compact", f.file, "new.vyr"});
    EXPECT_EQ(run.exitStatus, f.compacted ? 1 : 2);
    EXPECT_EQ(run.err, f.said + "\n");
    EXPECT_EQ(FileExists(dir / "new.vyr"), f.compacted) << "a DEST it made and left empty is gone";
    std::remove((dir / "new.vyr").c_str());

    // The dump reads every block whatever it holds, and says what it found.
    run = RunVyrtool({"dump", f.file, "out.txt"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.err, f.said + "; no block of it holds a record, and nothing was dumped\n");
  }
  // A data file whose header is lost: not one by its first block, but its records are
  // there, and the dump recovers them.
  WriteFile(dir / "lost.vyr", HeaderLost());
  ProgramRun run = RunVyrtool({"check", "lost.vyr"});
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.err, "vyrtool: lost.vyr" + kNoHeader + "\n");
  run = RunVyrtool({"dump", "lost.vyr", "lost.txt"});
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.err,
            "vyrtool: lost.vyr" + kNoHeader + "; 1 block of it looks like a record and was dumped as it stands\n");
  EXPECT_NE(ReadFile(dir / "lost.txt").find("Title\tKept anyway\r\n"), std::string::npos);
  // The raw log stays the log window's text; what vyrtool says of the file is its own line.
  run = RunVyrtool({"dump", "--raw-log", "passwd", "raw.txt"});
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.out, "Starting dump of file...\r\n\r\nFinished dump of file\r\n");
}

TEST(VyrtoolNewDestinationTest, ARunThatFailsBeforeWritingLeavesNoFileItMade) {
  ScratchDir dir;
  fixture::CurrentSample().Save(dir / "current.vyr");
  WriteFile(dir / "junk.vyr", std::string(500, 'j'));
  WriteFile(dir / "there.vyr", "");
  // Rejected before a block is written: the file it made goes, the one that was there stays.
  EXPECT_EQ(RunVyrtool({"compact", "junk.vyr", "made.vyr"}).exitStatus, 2);
  EXPECT_FALSE(FileExists(dir / "made.vyr"));
  EXPECT_EQ(RunVyrtool({"compact", "junk.vyr", "there.vyr"}).exitStatus, 2);
  EXPECT_TRUE(FileExists(dir / "there.vyr"));
  // A command that an error ends ("Command failed.") before it writes: the source's first
  // page cannot be read.
  ProgramRun run = RunVyrtool({"compact", "/proc/self/mem", "made.vyr"});
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.err, "vyrtool: Command failed.\nvyrtool: reason: Input/output error\n");
  EXPECT_FALSE(FileExists(dir / "made.vyr"));
  // Every write to a file refused, as on a full disk: nothing was written, and nothing is
  // left but the file that was there before. (What the run says goes into a pipe, which
  // the limit leaves alone.)
  const InChild noRoom = [] {
    int ends[2];
    if (::pipe(ends) != 0) ::_exit(126);
    ::dup2(ends[1], STDOUT_FILENO);
    ::dup2(ends[1], STDERR_FILENO);
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_FSIZE, &none);
  };
  std::string left;
  for (const std::vector<std::string>& command :
       std::vector<std::vector<std::string>>{{"compact", "current.vyr", "full.vyr"},
                                             {"dump", "current.vyr", "full.txt"},
                                             {"export", "current.vyr", "full.json"},
                                             {"compact", "current.vyr", "there.vyr"}}) {
    left += std::to_string(RunVyrtool(command, noRoom).exitStatus) + (FileExists(dir / command.back()) ? "+" : "-");
  }
  EXPECT_EQ(left, "2-2-2-2+") << "made and empty: removed; there before: kept";
}

TEST(VyrtoolRecoverTest, ACompactionThatReportedProblemsEndsWithTheDumpToRun) {
  ScratchDir dir;
  fixture::DataFile damaged = fixture::CurrentSample();
  damaged.SetStoredBlockCount(99);
  const std::string name = "my file's.vyr";
  damaged.Save(dir / name);
  fixture::CurrentSample().Save(dir / "current.vyr");
  std::filesystem::create_directory(dir / "out");

  ProgramRun run = RunVyrtool({"compact", name, "out/new.vyr"});
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.out.find("File menu"), std::string::npos) << run.out;
  const std::string command = "vyrtool dump 'my file'\\''s.vyr' 'out/my file'\\''s.txt'";
  EXPECT_NE(run.out.find("\nThe compaction operation is complete.\n"
                         "Problems were reported; to recover the data as text, run: " +
                         command + "\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(LastLine(run.out), "Problems were reported; to recover the data as text, run: " + command);
  // The command runs as the shell takes it.
  const ProgramRun dumped =
      RunProgram("/bin/sh", {"-c", std::string(VYRTOOL_PATH) + command.substr(std::string("vyrtool").size())});
  EXPECT_EQ(dumped.exitStatus, 0) << dumped.err;
  EXPECT_NE(ReadFile(dir / "out/my file's.txt").find("Title\tCall bank\r\n"), std::string::npos);

  // No problem: the run only says it is complete.
  run = RunVyrtool({"compact", "current.vyr", "clean.vyr"});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(LastLine(run.out), "The compaction operation is complete.");
  // The raw log keeps the window's closing line, its hint included.
  run = RunVyrtool({"compact", "--raw-log", name, "raw.vyr"});
  EXPECT_EQ(run.exitStatus, 1);
  const std::string closing =
      "\r\nThe compaction operation is complete.  If any errors were reported, you can use the Dump command on the "
      "File menu to create a text file of all data in your source file which you can use to recreate your data.\r\n";
  ASSERT_GE(run.out.size(), closing.size());
  EXPECT_EQ(run.out.substr(run.out.size() - closing.size()), closing);
}
