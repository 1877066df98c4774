// What vyrtool shows a person: record texts and paths whose control bytes would steer the
// terminal are shown escaped (the raw log and JSON keep them, each in its own way), and
// its messages are its own and name what is wrong.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/datafile/record_layout.h"
#include "tests/support/child_process.h"
#include "tests/support/fixture_writer.h"
#include "tests/support/run_program.h"
#include "tests/support/scratch_dir.h"

using namespace layout;
using testing_support::ProgramRun;
using testing_support::RunVyrtool;
using testing_support::ScratchDir;

namespace {

// Texts that would retitle the terminal, recolour it, clear it, and go back over a line.
constexpr char kFolderTitle[] = "\x1B]0;owned\x07\x1B[31m\r\bF";
constexpr char kTaskTitle[] =
    "T\x1B[2J\x7F"
    "end";
constexpr char kShownFolderTitle[] = "\\x1B]0;owned\\x07\\x1B[31m\\x0D\\x08F";
constexpr char kShownTaskTitle[] = "T\\x1B[2J\\x7Fend";

// A folder whose task list lies beyond the file and a task whose notes do: both are
// reported with their titles.
fixture::DataFile SteeringTexts() {
  fixture::DataFile file;
  const WORD tasks = file.AddTasks({fixture::Task(kTaskTitle, 300)});
  file.SetHead(header::foldersHead, file.AddFolders({fixture::Folder("Inbox", tasks), fixture::Folder("Done"),
                                                     fixture::Folder(kFolderTitle, 55)}));
  return file;
}

// Control bytes a person's terminal would act on (a line feed ends a line, a TAB is kept).
bool SteersATerminal(const std::string& text) {
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if ((byte < 0x20 && ch != '\n' && ch != '\t') || byte == 0x7F) return true;
  }
  return false;
}

}  // namespace

TEST(VyrtoolTerminalTest, RecordTextsAreShownEscaped) {
  ScratchDir dir;
  SteeringTexts().Save(dir / "steer.vyr");
  const std::string notesLine = std::string("An error occurred transferring notes for task ") + kShownTaskTitle + ".";
  const std::string foldersLine = std::string("The task list for folder ") + kShownFolderTitle + " was corrupted.";

  const ProgramRun compact = RunVyrtool({"compact", "steer.vyr", "out.vyr"});
  EXPECT_EQ(compact.exitStatus, 1);
  EXPECT_NE(compact.out.find("\n" + notesLine + "\n" + foldersLine + "\n"), std::string::npos) << compact.out;
  EXPECT_FALSE(SteersATerminal(compact.out));

  const ProgramRun check = RunVyrtool({"check", "steer.vyr"});
  EXPECT_EQ(check.exitStatus, 1);
  EXPECT_NE(check.out.find("  " + notesLine + "\n  " + foldersLine + "\n"), std::string::npos) << check.out;
  EXPECT_FALSE(SteersATerminal(check.out));

  const ProgramRun exported = RunVyrtool({"export", "--format", "json", "steer.vyr", "out.json"});
  EXPECT_EQ(exported.exitStatus, 1);
  EXPECT_NE(exported.err.find("  " + foldersLine + "\n"), std::string::npos) << exported.err;
  EXPECT_FALSE(SteersATerminal(exported.err));

  // JSON escapes them by its own rules (which leave DEL as it is).
  const ProgramRun json = RunVyrtool({"check", "--json", "steer.vyr"});
  EXPECT_EQ(json.out.find_first_of(std::string("\x1B\x07\r\b", 4)), std::string::npos);
  EXPECT_NE(json.out.find("\\u001B]0;owned\\u0007"), std::string::npos) << json.out;

  // The raw log is the log window's text, byte for byte.
  const ProgramRun raw = RunVyrtool({"compact", "--raw-log", "steer.vyr", "out.vyr"});
  EXPECT_NE(raw.out.find(std::string("notes for task ") + kTaskTitle + ".\r\n"), std::string::npos);
  EXPECT_NE(raw.out.find(std::string("folder ") + kFolderTitle + " was corrupted.\r\n"), std::string::npos);
}

TEST(VyrtoolTerminalTest, OnATerminalToo) {
  ScratchDir dir;
  SteeringTexts().Save(dir / "steer.vyr");
  const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(::grantpt(terminal), 0);
  ASSERT_EQ(::unlockpt(terminal), 0);
  const std::string name = ::ptsname(terminal);
  const ProgramRun run = RunVyrtool({"compact", "steer.vyr", "out.vyr"}, [name] {
    const int fd = ::open(name.c_str(), O_RDWR | O_NOCTTY);
    ::dup2(fd, STDOUT_FILENO);
    ::close(fd);
  });
  EXPECT_EQ(run.exitStatus, 1);
  std::string screen;
  char buffer[4096];
  for (ssize_t n; (n = ::read(terminal, buffer, sizeof buffer)) > 0;) screen.append(buffer, static_cast<size_t>(n));
  ::close(terminal);
  EXPECT_NE(screen.find(std::string("for folder ") + kShownFolderTitle + " was"), std::string::npos) << screen;
  for (const char steering : {'\x1B', '\x07', '\b', '\x7F'}) EXPECT_EQ(screen.find(steering), std::string::npos);
}

TEST(VyrtoolTerminalTest, PathsAreShownEscapedWhereAPersonReadsThem) {
  ScratchDir dir;
  const std::string name = "a\x1B[2J.vyr";
  const std::string shown = "a\\x1B[2J.vyr";
  SteeringTexts().Save(dir / name);
  const ProgramRun compact = RunVyrtool({"compact", name, "out.vyr"});
  EXPECT_EQ(compact.out.rfind("Compacting " + shown + "...\n\n", 0), 0u) << compact.out;
  const ProgramRun check = RunVyrtool({"check", name});
  EXPECT_EQ(check.out.rfind("Checked " + shown + ": ", 0), 0u) << check.out;
  const ProgramRun missing = RunVyrtool({"compact", "missing" + name, "out.vyr"});
  EXPECT_EQ(missing.err, "vyrtool: Cannot open missing" + shown + "\nvyrtool: reason: No such file or directory\n");
  const ProgramRun exported = RunVyrtool({"export", "--format", "vcf", "missing" + name, "out.vcf"});
  EXPECT_EQ(exported.err, "vyrtool: Cannot open missing" + shown + "\nvyrtool: reason: No such file or directory\n");
  // The raw log's boxes are the message box's text as it is.
  const ProgramRun raw = RunVyrtool({"compact", "--raw-log", "missing" + name, "out.vyr"});
  EXPECT_EQ(raw.err, "box: Cannot open missing" + name + "\n");
}

TEST(VyrtoolMessagesTest, CheckAndExportSpeakAsVyrtool) {
  ScratchDir dir;
  // A file whose reading fails in the middle of the command: its first page is not mapped.
  for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
           {"check", "/proc/self/mem"}, {"export", "--format", "json", "/proc/self/mem", "out.json"}}) {
    SCOPED_TRACE(command[0]);
    const ProgramRun run = RunVyrtool(command);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.err, "vyrtool: Command failed.\nvyrtool: reason: Input/output error\n");
  }
  // A write that finds no room.
  fixture::DataFile big;
  for (int i = 0; i < 1500; ++i) big.AddTasks({fixture::Task("task " + std::to_string(i))});
  big.Save(dir / "big.vyr");
  const std::string result = testing_support::RunWithFileSizeLimit(20000, [] {
    const ProgramRun run = RunVyrtool({"export", "--format", "json", "big.vyr", "out.json"});
    return std::to_string(run.exitStatus) + " " + run.err;
  });
  EXPECT_EQ(result, "2 vyrtool: Command failed.\nvyrtool: reason: File too large\n");
}

TEST(VyrtoolMessagesTest, ABadMaxSaysWhatIsWrongWithIt) {
  ScratchDir dir;
  const std::string wrong = "vyrtool: --max takes a whole number from 1 up, not ";
  struct Case {
    std::vector<std::string> arguments;
    std::string said;
  };
  const Case cases[] = {
      {{"check", "--max", "0", "f.vyr"}, wrong + "'0'\n"},
      {{"check", "--max", "ten", "f.vyr"}, wrong + "'ten'\n"},
      {{"check", "--max", "5x", "f.vyr"}, wrong + "'5x'\n"},
      {{"check", "f.vyr", "--max"}, "vyrtool: --max takes a whole number from 1 up, and none follows it\n"},
      {{"export", "--format", "json", "--max", "-3", "f.vyr", "-"}, wrong + "'-3'\n"},
      {{"export", "--format", "json", "f.vyr", "-", "--max"},
       "vyrtool: --max takes a whole number from 1 up, and none follows it\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    const ProgramRun run = RunVyrtool(c.arguments);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.err.rfind(c.said + "usage: vyrtool " + c.arguments[0], 0), 0u) << run.err;
  }
}
