/*
 * Checks one data file for damage and prints the result as a text report or a JSON document, with
 * an exit status to match. AddCheckCommand binds the parser to a shared CheckOptions and registers
 * a handler that hands it to RunCheck after parsing. RunCheck opens the code page, has CheckFile
 * walk the file under AfxCallGuarded, sends errors to standard error and the report to standard
 * output. The helpers for --max and --encoding write to a variable of the caller's, so other
 * commands can use them too.
 */
#include "vyrtool/check_command.h"

#include <cstdio>
#include <memory>
#include <string>

#include "core/check/check_report.h"
#include "core/check/integrity_check.h"
#include "core/datafile/file_start.h"
#include "platform/afx/winapp.h"
#include "vyrtool/console_target.h"

namespace {

// The initial values are what an option left out means. The cp1252 default is written out again in
// the help text of AddEncoding, so the two must be changed together.
struct CheckOptions {
  bool json = false;
  unsigned long max = CFindings::kDefaultMaxPerKind;
  std::string encoding = "cp1252";
  std::string path;
};

int RunCheck(const CheckOptions& options) {
  // What a message box would show (a command that failed) goes to standard error as
  // vyrtool's.
  CConsoleTarget console(CConsoleTarget::Mode::Text, 0, stderr);
  // Starts as failed and is changed only after a finished walk, so an error that ends the guarded
  // call early leaves 2.
  int status = 2;
  // A file error that the walk does not handle (a failing disk) ends the check as it ends
  // any command: "Command failed.", status 2.
  // Known to the parser's check already.
  std::string error;
  // The parser's check opens a page only to test the name and drops it, so the page for the walk
  // is opened here.
  const std::unique_ptr<CCodePage> codePage = CCodePage::Open(options.encoding, error);
  if (!codePage) {
    SayOnStandardError("--encoding: " + error, 0);
    return 2;
  }
  AfxCallGuarded([&] {
    const CheckResult result = CheckFile(options.path.c_str(), options.max, *codePage);
    // A file that cannot be checked at all is an error, said as vyrtool's; the JSON
    // document says it too, for a script that reads only that.
    const bool checked =
        result.outcome != CSourceWalk::Outcome::CannotOpen && result.outcome != CSourceWalk::Outcome::NotADataFile;
    if (result.outcome == CSourceWalk::Outcome::CannotOpen) {
      SayOnStandardError("Cannot open " + options.path, result.openError);
    } else if (!checked) {
      SayOnStandardError(options.path + " is not a Vyr data file: " +
                         WhyNotADataFile(result.length == 0 ? FileStart::Empty : FileStart::NoHeader));
    }
    if (checked || options.json) {
      const std::string report = options.json ? CheckReportJson(result) : CheckReportText(result);
      std::fwrite(report.data(), 1, report.size(), stdout);
      std::fflush(stdout);
    }
    // A report may have been printed without a finished walk, since checked rules out just two
    // outcomes; such a run still ends with 2. After a walk, 0 findings give 0 and 6 give 1.
    if (result.outcome == CSourceWalk::Outcome::Walked) status = result.findings.total() == 0 ? 0 : 1;
  });
  return status;
}

}  // namespace

// The parser keeps a reference to max and writes to it during the parse, so the variable must live
// until then. AddCount refuses 0, signs and more than 19 digits.
void AddMaxFindings(CCommandLine& commandLine, CLI::App& command, unsigned long& max) {
  commandLine.AddCount(command, "-m,--max", max, "N",
                       "at most N findings of each kind, then \"... and M more\" (default " +
                           std::to_string(CFindings::kDefaultMaxPerKind) + ")");
}

void AddEncoding(CCommandLine& commandLine, CLI::App& command, std::string& encoding) {
  commandLine.AddValue(command, "--encoding", encoding, "NAME", "a code page name iconv knows",
                       "the code page the record texts are in, any name iconv knows (iconv -l): default cp1252 "
                       "(Western), cp1250 (Central European), cp1251 (Cyrillic), cp1253 (Greek), ...",
                       [](const std::string& name) {
                         // An empty string accepts the name. CLI11 puts the option's name before a
                         // refusal, giving "--encoding: --encoding: why", and AfterName cuts the
                         // first one off, so the prefix here is the one the user sees.
                         std::string why;
                         return CCodePage::Open(name, why) ? std::string() : "--encoding: " + why;
                       });
}

void AddCheckCommand(CCommandLine& commandLine) {
  // Parsing happens after this function has returned. The handler's copy of the pointer keeps the
  // options alive for the parser's references and for the run.
  auto options = std::make_shared<CheckOptions>();
  CLI::App& command = commandLine.AddCommand(
      "check", "lists what is damaged in FILE, in the words of compact; writes nothing",
      "check reads FILE with the same walk and rules as compact and writes nothing (an old version-114 file is "
      "converted in memory). It lists every problem compact would log, in its words, and where each chain that breaks "
      "does (its "
      "block, the link and why); blocks two chains take; "
      "counts a block cannot hold; a folder list that foldersHead loses; bytes after the last whole block. It "
      "also lists, by kind, the blocks no chain reaches (compact leaves them out; a used file has some: not "
      "damage).\n"
      "\n"
      "Exit status: 0 no damage found, 1 damage found, 2 FILE cannot be opened, is not a Vyr data file or cannot "
      "be read as one (or wrong usage). Of a FILE that cannot be opened or is no data file, the error goes to "
      "standard error, and only --json writes a report.",
      [options](const CLI::App&) { return RunCheck(*options); });
  // The usage line names options in the order they are added, with "[--]" before the first
  // argument, so FILE comes last.
  commandLine.AddFlag(command, "-j,--json", options->json,
                      "one JSON document (docs/check.schema.json) instead of the report");
  AddMaxFindings(commandLine, command, options->max);
  AddEncoding(commandLine, command, options->encoding);
  commandLine.AddPath(command, "FILE", options->path, true, "the Vyr data file to check");
}
