// vyrtool's command line as the system's tools have theirs: --help and --version, a
// command's own --help, short options and --option=value, '--', DEST left out for standard
// output, the export's format told by DEST's name, and usage errors said in a line with
// the command's usage and where to read more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/sample_files.h"
#include "tests/support/scratch_dir.h"

using testing_support::ProgramRun;
using testing_support::ReadFile;
using testing_support::RunVyrtool;
using testing_support::ScratchDir;

namespace {

// A text without a newline comes back whole, since npos as a length means the rest. A '\r' before
// the newline is kept, and the cases below use it to tell raw log lines from plain ones.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// A closing newline adds no empty line at the end, so back() is the last line printed: "a\n\nb\n"
// gives "a", "" and "b". An empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    // Without a further newline, `end` is npos and end + 1 would wrap to 0, starting over for
    // ever; the size of the text ends the loop instead. For "ab\nc", start goes 0, 3, 4.
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

// Where a case's first line is looked for. A dump that goes to standard output has its progress
// lines on standard error, so those cases look at Err.
enum class Where { Out, Err, File };

// The table fills the members by position, so their order matters. A case that reads a file has to
// spell out `prefix` to reach `file`.
struct Case {
  std::vector<std::string> arguments;
  int status;
  Where where;
  // The first line there: exactly, or only its start when `prefix`.
  std::string first;
  bool prefix = false;
  std::string file = {};  // for Where::File
};

}  // namespace

// The runs share one folder and happen in the table's order, so what one writes is there for the
// next. A case that reads a file needs a DEST that no earlier successful run wrote; otherwise the
// older file could pass for its result.
TEST(VyrtoolCommandLineTest, EachCommandLineHasItsOutcome) {
  ScratchDir dir;
  fixture::CurrentSample().Save(dir / "current.vyr");
  // A name that looks like an option: it is accepted after '--', while '-x.vyr' without it is
  // refused as an unknown option before the question of such a file arises.
  fixture::CurrentSample().Save(dir / "-dash.vyr");
  const std::string version = "vyrtool " VYR_VERSION;
  const std::string formats = " (json, ics, vcf, csv)";
  // Some rows differ in one detail that carries the point. '-nr' leaves a '\r' at the end of the
  // first line and '-n' does not, which shows that the grouped r took effect. 'dir.json/out' has
  // no extension, because a dot in a folder's name does not count. 'OUT.ICS' shows that capitals
  // in an extension are understood.
  const std::vector<Case> cases = {
      // Help and version on standard output, status 0.
      {{"--version"}, 0, Where::Out, version},
      {{"-V"}, 0, Where::Out, version},
      {{"--help"}, 0, Where::Out, "usage: vyrtool COMMAND [OPTIONS] [--] ARGUMENTS"},
      {{"-h"}, 0, Where::Out, "usage: vyrtool COMMAND [OPTIONS] [--] ARGUMENTS"},
      {{"compact", "--help"}, 0, Where::Out, "usage: vyrtool compact [--raw-log] [--no-sync] [--] SOURCE DEST"},
      {{"dump", "-h"}, 0, Where::Out, "usage: vyrtool dump [--raw-log] [--no-sync] [--] SOURCE [DEST]"},
      {{"check", "--help"}, 0, Where::Out, "usage: vyrtool check [--json] [--max N] [--encoding NAME] [--] FILE"},
      {{"export", "--help"}, 0, Where::Out, "usage: vyrtool export [--format FORMAT] ", true},
      {{"export", "--format", "json", "--help"}, 0, Where::Out, "usage: vyrtool export ", true},
      // Usage errors: a line, the usage, where to read more; status 2.
      {{}, 2, Where::Err, "vyrtool: no command given (compact, dump, check, export)"},
      {{"frobnicate", "a", "b"}, 2, Where::Err, "vyrtool: unknown command 'frobnicate' (compact, dump, check, export)"},
      {{"--frob"}, 2, Where::Err, "vyrtool: unknown option '--frob'"},
      {{"compact", "current.vyr"}, 2, Where::Err, "vyrtool: DEST is required"},
      {{"compact", "--frob", "current.vyr", "out.vyr"}, 2, Where::Err, "vyrtool: unknown option '--frob'"},
      {{"compact", "current.vyr", "a.vyr", "b.vyr"}, 2, Where::Err, "vyrtool: unexpected argument 'b.vyr'"},
      {{"--raw-log", "compact", "current.vyr", "out.vyr"},
       2,
       Where::Err,
       "vyrtool: --raw-log is an option of compact: it goes after the command's name"},
      {{"compact", "--raw-log=yes", "current.vyr", "out.vyr"}, 2, Where::Err, "vyrtool: --raw-log takes no value"},
      {{"dump", "--max", "3", "current.vyr"}, 2, Where::Err, "vyrtool: unknown option '--max'"},
      {{"check", "-x.vyr"}, 2, Where::Err, "vyrtool: unknown option '-x.vyr'"},
      {{"check", "--max=0", "current.vyr"}, 2, Where::Err, "vyrtool: --max takes a whole number from 1 up, not '0'"},
      {{"check", "-m", "x", "current.vyr"}, 2, Where::Err, "vyrtool: --max takes a whole number from 1 up, not 'x'"},
      {{"check", "current.vyr", "-m"},
       2,
       Where::Err,
       "vyrtool: --max takes a whole number from 1 up, and none follows it"},
      {{"export", "-f", "xml", "current.vyr", "out.xml"}, 2, Where::Err, "vyrtool: unknown format 'xml'" + formats},
      {{"export", "current.vyr"}, 2, Where::Err, "vyrtool: --format is needed: DEST is standard output" + formats},
      {{"export", "current.vyr", "-"}, 2, Where::Err, "vyrtool: --format is needed: DEST is standard output" + formats},
      {{"export", "current.vyr", "out"},
       2,
       Where::Err,
       "vyrtool: --format is needed: DEST 'out' has no extension" + formats},
      {{"export", "current.vyr", "dir.json/out"},
       2,
       Where::Err,
       "vyrtool: --format is needed: DEST 'dir.json/out' has no extension" + formats},
      {{"export", "current.vyr", "out.txt"},
       2,
       Where::Err,
       "vyrtool: DEST's extension '.txt' names no format" + formats + ": give --format"},
      // The options of one format, and their values, before anything is written.
      {{"export", "--table", "notes", "current.vyr", "out.csv"},
       2,
       Where::Err,
       "vyrtool: --table takes tasks, contacts, dates, not 'notes'"},
      {{"export", "--tasks-as", "journal", "current.vyr", "out.ics"},
       2,
       Where::Err,
       "vyrtool: --tasks-as takes todo, event, not 'journal'"},
      {{"export", "--vcard", "2.1", "current.vyr", "out.vcf"}, 2, Where::Err, "vyrtool: --vcard takes 3.0, 4.0, not '2.1'"},
      {{"export", "--table", "contacts", "current.vyr", "out.json"},
       2,
       Where::Err,
       "vyrtool: --table goes with --format csv"},
      {{"export", "--vcard", "3.0", "current.vyr", "out.ics"}, 2, Where::Err, "vyrtool: --vcard goes with --format vcf"},
      {{"export", "--tasks-as", "event", "current.vyr", "out.vcf"},
       2,
       Where::Err,
       "vyrtool: --tasks-as goes with --format ics"},
      {{"export", "--split", "dir", "current.vyr", "out.json"},
       2,
       Where::Err,
       "vyrtool: --split DIR writes the folder DIR: no DEST goes with it"},
      {{"export", "--split", "dir", "current.vyr"}, 2, Where::Err, "vyrtool: --format is needed with --split (ics or vcf)"},
      {{"export", "-f", "csv", "--split", "dir", "current.vyr"},
       2,
       Where::Err,
       "vyrtool: --split goes with --format ics or vcf"},
      {{"export", "--encoding", "cp99999", "current.vyr", "out.json"},
       2,
       Where::Err,
       "vyrtool: --encoding: iconv knows no code page named 'cp99999' (iconv -l lists the names it knows)"},
      {{"check", "--encoding", "cp99999", "current.vyr"},
       2,
       Where::Err,
       "vyrtool: --encoding: iconv knows no code page named 'cp99999' (iconv -l lists the names it knows)"},
      // Runs: short options, grouped flags, --option=value, '--', DEST left out.
      {{"compact", "-n", "current.vyr", "out.vyr"}, 0, Where::Out, "Compacting current.vyr..."},
      {{"compact", "-nr", "current.vyr", "out.vyr"}, 0, Where::Out, "Compacting current.vyr...\r"},
      {{"compact", "current.vyr", "out.vyr", "--no-sync", "--raw-log"}, 0, Where::Out, "Compacting current.vyr...\r"},
      {{"dump", "current.vyr"}, 0, Where::Err, "Starting dump of file..."},
      {{"dump", "-n", "--", "current.vyr", "-"}, 0, Where::Err, "Starting dump of file..."},
      {{"dump", "current.vyr", "out.txt"}, 0, Where::Out, "Starting dump of file..."},
      {{"check", "-m5", "current.vyr"}, 0, Where::Out, "Checked current.vyr: version 115, 20 blocks of 236 bytes."},
      {{"check", "--max=5", "-j", "current.vyr"}, 0, Where::Out, R"({"file":"current.vyr","status":"clean",)", true},
      {{"check", "--", "-dash.vyr"}, 0, Where::Out, "Checked -dash.vyr: version 115, 20 blocks of 236 bytes."},
      {{"export", "-fjson", "current.vyr"}, 0, Where::Out, R"({"format":"vyr-export",)", true},
      {{"export", "--format=ics", "current.vyr", "-"}, 0, Where::Out, "BEGIN:VCALENDAR\r"},
      {{"export", "current.vyr", "out.vcf"}, 0, Where::File, "BEGIN:VCARD\r", false, "out.vcf"},
      {{"export", "-m", "3", "-n", "current.vyr", "OUT.ICS"}, 0, Where::File, "BEGIN:VCALENDAR\r", false, "OUT.ICS"},
      {{"export", "current.vyr", "OUT.JSON"}, 0, Where::File, R"({"format":"vyr-export",)", true, "OUT.JSON"},
      // A format given wins over DEST's extension.
      {{"export", "-f", "vcf", "current.vyr", "vcf.json"}, 0, Where::File, "BEGIN:VCARD\r", false, "vcf.json"},
  };
  for (const Case& c : cases) {
    std::string line = "vyrtool";
    for (const std::string& argument : c.arguments) line += " " + argument;
    SCOPED_TRACE(line);
    const ProgramRun run = RunVyrtool(c.arguments);
    EXPECT_EQ(run.exitStatus, c.status) << run.err;
    // ReadFile gives an empty text for a file that is not there, so a DEST that was never written
    // shows up as a wrong first line below.
    const std::string text = c.where == Where::Out ? run.out : c.where == Where::Err ? run.err : ReadFile(dir / c.file);
    const std::string first = FirstLine(text);
    if (c.prefix) {
      // rfind from position 0 can match at the very start and nowhere else, so this asks whether
      // the line begins with the text.
      EXPECT_EQ(first.rfind(c.first, 0), 0u) << first;
    } else {
      EXPECT_EQ(first, c.first);
    }
    // In this table status 2 stands for a usage error. A run that ends with 2 for another reason,
    // such as a source it cannot open, prints no usage and does not belong here.
    if (c.status == 2) {
      // The usage of the command named, or of vyrtool, and no whole help.
      const std::string command =
          c.arguments.empty() || c.arguments[0].rfind("-", 0) == 0 || c.arguments[0] == "frobnicate"
              ? "vyrtool"
              : "vyrtool " + c.arguments[0];
      // '--raw-log compact ...' starts with an option, so `command` is plain vyrtool, yet the
      // error is about compact and shows compact's usage. '--frob' alone keeps vyrtool. The size
      // is tested first, so the empty command line is not indexed.
      const std::string named = c.arguments.size() > 1 && c.arguments[0] == "--raw-log" ? "vyrtool compact" : command;
      const std::vector<std::string> lines = Lines(run.err);
      // Message, usage and hint make at least three lines; without them lines[1] and back() could
      // not be read, so a shorter output ends the test here. The upper limit of five lets the
      // usage wrap over three lines and catches a whole help text printed in its place.
      ASSERT_GE(lines.size(), 3u) << run.err;
      EXPECT_EQ(lines[1].rfind("usage: " + named, 0), 0u) << run.err;
      EXPECT_EQ(lines.back(), "try '" + named + " --help'");
      EXPECT_LE(lines.size(), 5u) << run.err;
      EXPECT_EQ(run.out, "");
    }
  }
}

// Help needs no data file, so this test makes no scratch folder.
TEST(VyrtoolCommandLineTest, HelpDocumentsEveryCommandAndOption) {
  const ProgramRun all = RunVyrtool({"--help"});
  EXPECT_EQ(all.exitStatus, 0);
  EXPECT_EQ(all.err, "");
  // Each piece has to appear exactly as written, spaces included. A help text wrapped in the
  // middle of one, say between '-r,' and '--raw-log', would fail here.
  for (const char* text :
       {"vyrtool compact [--raw-log] [--no-sync] [--] SOURCE DEST",
        "vyrtool dump [--raw-log] [--no-sync] [--] SOURCE [DEST]",
        "vyrtool check [--json] [--max N] [--encoding NAME] [--] FILE",
        "vyrtool export [--format FORMAT]", "-r, --raw-log", "-n, --no-sync", "-j, --json", "-m, --max N",
        "-f, --format FORMAT", "-V, --version", "Exit status", "box: TEXT", "standard output"}) {
    EXPECT_NE(all.out.find(text), std::string::npos) << text;
  }
  // This counts bytes, not columns: a character outside ASCII takes more than one of the 80.
  for (const std::string& line : Lines(all.out)) EXPECT_LE(line.size(), 80u) << line;
  struct Help {
    const char* command;
    std::vector<const char*> texts;
  };
  // The format rows include the padding of their column: 'json' and two spaces, 'ics' and three,
  // so each description starts after six characters. A longer format name that moves the column
  // means changing these texts too.
  const std::vector<Help> helps = {
      {"compact", {"SOURCE", "DEST", "-r, --raw-log", "-n, --no-sync", "Exit status"}},
      {"dump", {"Windows-1252", "standard output", "-r, --raw-log"}},
      {"check", {"-j, --json", "docs/check.schema.json", "-m, --max N", "Exit status"}},
      {"export",
       {"-f, --format FORMAT", "json  every record", "ics   an iCalendar file", "vcf   a vCard",
        "csv   a table", "--table TABLE", "--split DIR", "--tasks-as KIND", "--reachable-only", "--vcard VERSION",
        "--encoding NAME", "docs/export.schema.json", "extension", "Exit status"}},
  };
  // One run per command, whose name the trace adds to a failure, as the same piece may be expected
  // of several commands.
  for (const Help& help : helps) {
    SCOPED_TRACE(help.command);
    const ProgramRun run = RunVyrtool({help.command, "--help"});
    EXPECT_EQ(run.exitStatus, 0);
    for (const char* text : help.texts) EXPECT_NE(run.out.find(text), std::string::npos) << text;
    for (const std::string& line : Lines(run.out)) EXPECT_LE(line.size(), 80u) << line;
  }
}
