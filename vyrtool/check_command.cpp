#include "vyrtool/check_command.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "core/check/check_report.h"
#include "core/check/integrity_check.h"
#include "platform/afx/winapp.h"
#include "core/report/terminal_text.h"

const char* const kCheckUsage =
    "check    reads FILE with the same walk and rules as compact, writes nothing (an\n"
    "         old version-114 file is converted in memory), and lists what is damaged:\n"
    "         every problem compact would log, in its words; blocks two chains take;\n"
    "         counts a block cannot hold; a folder list that foldersHead loses; bytes\n"
    "         after the last whole block. It also lists, by kind, the blocks no chain\n"
    "         reaches (compact leaves them out; a used file has some: not damage).\n"
    "           --json   one JSON document on standard output (docs/check.schema.json)\n"
    "           --max N  at most N findings of each kind, then \"... and M more\"\n"
    "                    (default 100)\n"
    "           --encoding NAME  the code page of the record texts the findings\n"
    "                    quote, any name iconv knows (default cp1252)\n"
    "         Exit status: 0 no damage found, 1 damage found, 2 FILE cannot be read\n"
    "         as a data file (or wrong usage).\n";

bool TakeMaxFindings(int argc, char** argv, int& i, unsigned long& max) {
  const char* text = i + 1 < argc ? argv[i + 1] : nullptr;
  char* end = nullptr;
  if (text && *text >= '1' && *text <= '9') {
    const unsigned long value = std::strtoul(text, &end, 10);
    if (*end == '\0') {
      max = value;
      ++i;
      return true;
    }
  }
  if (text) {
    std::fprintf(stderr, "vyrtool: --max takes a whole number from 1 up, not '%s'\n", TerminalText(text).c_str());
  } else {
    std::fputs("vyrtool: --max takes a whole number from 1 up, and none follows it\n", stderr);
  }
  return false;
}

namespace {

constexpr const char* kShortUsage = "usage: vyrtool check [--json] [--max N] [--encoding NAME] [--] FILE\n";

}  // namespace

int RunCheckCommand(int argc, char** argv) {
  bool json = false;
  unsigned long max = CFindings::kDefaultMaxPerKind;
  const char* path = nullptr;
  const char* encoding = "cp1252";
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool option = options && arg.size() > 1 && arg[0] == '-';
    if (option && arg == "--json") {
      json = true;
    } else if (option && arg == "--max") {
      if (!TakeMaxFindings(argc, argv, i, max)) {
        std::fputs(kShortUsage, stderr);
        return 2;
      }
    } else if (option && arg == "--encoding" && i + 1 < argc) {
      encoding = argv[++i];
    } else if (option && arg == "--") {
      options = false;
    } else if (!option && !path) {
      path = argv[i];
    } else {
      std::fprintf(stderr, "vyrtool: unexpected argument '%s'\n%s", argv[i], kShortUsage);
      return 2;
    }
  }
  if (!path) {
    std::fputs(kShortUsage, stderr);
    return 2;
  }
  std::string error;
  const std::unique_ptr<CCodePage> codePage = CCodePage::Open(encoding, error);
  if (!codePage) {
    std::fprintf(stderr, "vyrtool: --encoding: %s\n", TerminalText(error).c_str());
    return 2;
  }
  int status = 2;
  // A file error that the walk does not handle (a failing disk) ends the check as it ends
  // any command: "Command failed.", status 2.
  AfxCallGuarded([&] {
    const CheckResult result = CheckFile(path, max, *codePage);
    const std::string report = json ? CheckReportJson(result) : CheckReportText(result);
    std::fwrite(report.data(), 1, report.size(), stdout);
    std::fflush(stdout);
    if (result.outcome == CSourceWalk::Outcome::Walked) status = result.findings.total() == 0 ? 0 : 1;
  });
  return status;
}
