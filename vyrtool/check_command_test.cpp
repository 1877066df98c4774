// vyrtool check as scripts use it: a report for a person or one JSON document that the
// schema in docs/ describes, and an exit status for clean, damaged and unreadable files.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "tests/support/every_record_file.h"
#include "tests/support/run_program.h"
#include "tests/support/sample_files.h"
#include "tests/support/scratch_dir.h"

using namespace layout;
using testing_support::ProgramRun;
using testing_support::RunProgram;
using testing_support::RunVyrtool;
using testing_support::ScratchDir;
using testing_support::WriteFile;

namespace {

// Two folders that share a task chain of six blocks: six shared-block findings.
fixture::DataFile SharedChain() {
  // Twelve tasks fill six blocks, two to a block, numbered 1 to 6 after the header. Inbox and Home
  // both get the chain's first block as their head, so each of the six is reached twice; Done has
  // no tasks.
  fixture::DataFile file;
  std::vector<fixture::Entry> tasks(12, fixture::Task("t"));
  const WORD head = file.AddTasks(tasks);
  file.SetHead(header::foldersHead, file.AddFolders({fixture::Folder("Inbox", head), fixture::Folder("Done"),
                                                     fixture::Folder("Home", head)}));
  return file;
}

// A task chain of three blocks whose last links back to its first.
fixture::DataFile LoopingChain() {
  fixture::DataFile file;
  // Five tasks at two to a block take three blocks, the last half full: head, head + 1 and head +
  // 2.
  const WORD head = file.AddTasks(
      {fixture::Task("a"), fixture::Task("b"), fixture::Task("c"), fixture::Task("d"), fixture::Task("e")});
  // The word at offset 2 of a block is its link. Overwriting it in the finished chain turns 1, 2,
  // 3 into 1, 2, 3, 1 and so on, so a walk that did not remember the blocks it took would never
  // end.
  WriteWord(file.Raw(static_cast<WORD>(head + 2)).data() + 2, head);
  file.SetHead(header::foldersHead, file.AddFolders({fixture::Folder("Inbox", head), fixture::Folder("Done")}));
  return file;
}

}  // namespace

TEST(CheckCommandTest, ExitStatusTellsCleanDamagedAndUnreadable) {
  ScratchDir dir;
  fixture::CurrentSample().Save(dir / "current.vyr");
  fixture::OldSample().Save(dir / "old.vyr");
  fixture::EveryRecordFile().Save(dir / "every.vyr");
  SharedChain().Save(dir / "shared.vyr");
  LoopingChain().Save(dir / "looping.vyr");
  WriteFile(dir / "junk.vyr", std::string(500, 'j'));
  WriteFile(dir / "empty.vyr", "");
  struct Case {
    const char* file;
    int status;
    const char* status_name;
  };
  // The unreadable files fail in three ways: no header in the first block, no bytes at all, and no
  // file, as missing.vyr is never created.
  const std::vector<Case> cases = {{"current.vyr", 0, "clean"},    {"old.vyr", 0, "clean"},
                                   {"every.vyr", 0, "clean"},      {"shared.vyr", 1, "damaged"},
                                   {"looping.vyr", 1, "damaged"},  {"junk.vyr", 2, "unreadable"},
                                   {"empty.vyr", 2, "unreadable"}, {"missing.vyr", 2, "unreadable"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const ProgramRun text = RunVyrtool({"check", c.file});
    EXPECT_EQ(text.exitStatus, c.status);
    // The same file is checked again as JSON; the status must not depend on the form of the
    // report. Even the unreadable files must yield a document here, which the schema check below
    // then reads from report.json.
    const ProgramRun run = RunVyrtool({"check", "--json", c.file});
    EXPECT_EQ(run.exitStatus, c.status);
    WriteFile(dir / "report.json", run.out);
    const ProgramRun valid =
        RunProgram(VYR_PYTHON, {std::string(VYR_SOURCE_DIR) + "/core/export/validate_json.py",
                                std::string(VYR_SOURCE_DIR) + "/docs/check.schema.json", dir / "report.json"});
    EXPECT_EQ(valid.exitStatus, 0) << valid.out << valid.err;
    rapidjson::Document report;
    report.Parse(run.out.c_str());
    // Stops the test, since a document that did not parse has no "status" member to look up.
    ASSERT_FALSE(report.HasParseError()) << run.out;
    EXPECT_STREQ(report["status"].GetString(), c.status_name);
  }
}

TEST(CheckCommandTest, TextReportCapsEachKind) {
  ScratchDir dir;
  SharedChain().Save(dir / "shared.vyr");
  // All six findings are of one kind, so a cap of 2 lists blocks 1 and 2 and leaves 6 - 2 = 4 for
  // the "more" line. The closing count and the exit status still go by all six.
  const ProgramRun run = RunVyrtool({"check", "--max", "2", "shared.vyr"});
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.out,
            "Checked shared.vyr: version 115, 8 blocks of 236 bytes.\n"
            "Findings:\n"
            "  Block 1 (Task) is taken by two chains: tasks for Inbox and tasks for Home.\n"
            "  Block 2 (Task) is taken by two chains: tasks for Inbox and tasks for Home.\n"
            "  \xE2\x80\xA6 and 4 more\n"
            "6 findings: damage found.\n");
  const ProgramRun sample = RunVyrtool({"check", std::string(VYR_SOURCE_DIR) + "/samples/current.vyr"});
  // Blocks 7, 18 and 19 are listed although the verdict is no damage: unreached blocks are
  // information and do not count as findings.
  EXPECT_NE(sample.out.find("Blocks no chain reaches (a compaction leaves them out):\n"
                            "  Note: 1 block: 19\n  Task: 1 block: 7\n  deleted Task: 1 block: 18\nNo damage found.\n"),
            std::string::npos)
      << sample.out;
  // Three kinds of wrong usage: no FILE, a count of 0 where numbers start at 1, and a second file
  // where one is taken.
  for (const std::vector<std::string>& wrong : std::vector<std::vector<std::string>>{
           {"check"}, {"check", "--max", "0", "shared.vyr"}, {"check", "a.vyr", "b.vyr"}}) {
    EXPECT_EQ(RunVyrtool(wrong).exitStatus, 2);
  }
}

TEST(CheckCommandTest, FindingsNameWhereAChainBreaks) {
  ScratchDir dir;
  LoopingChain().Save(dir / "looping.vyr");
  const ProgramRun run = RunVyrtool({"check", "looping.vyr"});
  EXPECT_EQ(run.exitStatus, 1);
  // The compaction's own line, then where its chain breaks.
  EXPECT_NE(run.out.find("Findings:\n"
                         "  An error occurred transferring tasks for Inbox.\n"
                         "  The chain of tasks for Inbox breaks at block 3: its link leads back to block 1, which the "
                         "chain has taken already.\n"),
            std::string::npos)
      << run.out;
  const ProgramRun json = RunVyrtool({"check", "--json", "looping.vyr"});
  rapidjson::Document report;
  report.Parse(json.out.c_str());
  ASSERT_FALSE(report.HasParseError()) << json.out;
  const rapidjson::Value& findings = report["findings"];
  // The compaction's log line and the chain break are separate findings, in the same order as in
  // the text report. The size is asserted first because the elements are then taken by index.
  ASSERT_EQ(findings.Size(), 2u) << json.out;
  EXPECT_STREQ(findings[0]["kind"].GetString(), "log");
  EXPECT_STREQ(findings[0]["text"].GetString(), "An error occurred transferring tasks for Inbox.");
  const rapidjson::Value& broken = findings[1];
  EXPECT_STREQ(broken["kind"].GetString(), "chain-break");
  EXPECT_STREQ(broken["chain"].GetString(), "tasks for Inbox");
  // With head at block 1, the changed link sits in block 1 + 2 = 3 and points to 1.
  EXPECT_EQ(broken["block"].GetInt(), 3);
  EXPECT_EQ(broken["link"].GetInt(), 1);
  EXPECT_STREQ(broken["reason"].GetString(), "loop");
  // The compaction says what it always said, no more.
  const ProgramRun raw = RunVyrtool({"compact", "--raw-log", "looping.vyr", "out.vyr"});
  // The error line must be followed directly by an empty line and the closing message, which
  // leaves no room for the chain-break sentence that check adds. The raw log keeps its CR LF
  // pairs.
  EXPECT_NE(raw.out.find("\r\nAn error occurred transferring tasks for Inbox.\r\n\r\nThe compaction"),
            std::string::npos)
      << raw.out;
}

TEST(CheckCommandTest, HelpDocumentsCheckAndExport) {
  const ProgramRun run = RunVyrtool({"--help"});
  EXPECT_EQ(run.exitStatus, 0);
  // The check usage takes 62 columns with its indent of two, within the 80 of the help, so it
  // stands on one line and can be found whole. Another option could push it over and break this
  // search.
  for (const char* text :
       {"vyrtool check [--json] [--max N] [--encoding NAME] [--] FILE", "vyrtool export [--format FORMAT]",
        "docs/check.schema.json"}) {
    EXPECT_NE(run.out.find(text), std::string::npos) << text;
  }
  const ProgramRun exportHelp = RunVyrtool({"export", "--help"});
  EXPECT_EQ(exportHelp.exitStatus, 0);
  // The wrapping keeps runs of spaces inside a line, so the three after "ics" must match exactly.
  for (const char* text : {"docs/export.schema.json", "ics   an iCalendar file"}) {
    EXPECT_NE(exportHelp.out.find(text), std::string::npos) << text;
  }
}

TEST(CheckCommandTest, AFileNamedInNoUtf8GivesAValidDocument) {
  ScratchDir dir;
  // FF can never occur in UTF-8, and E2 82 is the start of a three-byte character that b cuts
  // short. The literal is split because a b straight after \x82 would be read as one more hex
  // digit.
  const std::string name =
      "a\xFF\xE2\x82"
      "b.vyr";
  fixture::CurrentSample().Save(dir / name);
  const ProgramRun run = RunVyrtool({"check", "--json", name});
  EXPECT_EQ(run.exitStatus, 0);
  rapidjson::Document report;
  // RapidJSON does not check the encoding of strings by default; without this flag, bad bytes
  // copied into the document would still parse.
  report.Parse<rapidjson::kParseValidateEncodingFlag>(run.out.c_str());
  ASSERT_FALSE(report.HasParseError()) << run.out;
  // Three bad bytes become two replacement characters (EF BF BD): one for FF, and one for the
  // cut-off pair E2 82 as a whole.
  EXPECT_STREQ(report["file"].GetString(),
               "a\xEF\xBF\xBD\xEF\xBF\xBD"
               "b.vyr");
}
