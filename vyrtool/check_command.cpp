#include "vyrtool/check_command.h"

#include <cstdio>
#include <memory>
#include <string>

#include "core/check/check_report.h"
#include "core/check/integrity_check.h"
#include "platform/afx/winapp.h"
#include "vyrtool/console_target.h"

namespace {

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
  // Known to the parser's check already.
  std::string error;
  const std::unique_ptr<CCodePage> codePage = CCodePage::Open(options.encoding, error);
  if (!codePage) {
    std::fprintf(stderr, "vyrtool: --encoding: %s\n", error.c_str());
    return 2;
  }
  int status = 2;
  // A file error that the walk does not handle (a failing disk) ends the check as it ends
  // any command: "Command failed.", status 2.
  AfxCallGuarded([&] {
    const CheckResult result = CheckFile(options.path.c_str(), options.max, *codePage);
    const std::string report = options.json ? CheckReportJson(result) : CheckReportText(result);
    std::fwrite(report.data(), 1, report.size(), stdout);
    std::fflush(stdout);
    if (result.outcome == CSourceWalk::Outcome::Walked) status = result.findings.total() == 0 ? 0 : 1;
  });
  return status;
}

}  // namespace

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
                         std::string error;
                         return CCodePage::Open(name, error) ? std::string() : "--encoding: " + error;
                       });
}

void AddCheckCommand(CCommandLine& commandLine) {
  auto options = std::make_shared<CheckOptions>();
  CLI::App& command = commandLine.AddCommand(
      "check", "lists what is damaged in FILE, in the words of compact; writes nothing",
      "check reads FILE with the same walk and rules as compact and writes nothing (an old version-114 file is "
      "converted in memory). It lists every problem compact would log, in its words; blocks two chains take; "
      "counts a block cannot hold; a folder list that foldersHead loses; bytes after the last whole block. It "
      "also lists, by kind, the blocks no chain reaches (compact leaves them out; a used file has some: not "
      "damage).\n"
      "\n"
      "Exit status: 0 no damage found, 1 damage found, 2 FILE cannot be read as a data file (or wrong usage).",
      [options](const CLI::App&) { return RunCheck(*options); });
  commandLine.AddFlag(command, "-j,--json", options->json,
                      "one JSON document on standard output (docs/check.schema.json) instead of the report");
  AddMaxFindings(commandLine, command, options->max);
  AddEncoding(commandLine, command, options->encoding);
  commandLine.AddPath(command, "FILE", options->path, true, "the Vyr data file to check");
}
