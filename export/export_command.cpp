/*
 * Reads the arguments of the export command, takes the records from the source, hands them to a
 * sink for the chosen format and answers with the exit status. The order inside the guarded call
 * matters: the source is probed and compared with the destination, then walk.Run takes it, and
 * only then is the destination opened, so a source that cannot be opened costs no existing file.
 * walk.Visit then feeds the sink, which is made on out, and the findings are printed once the
 * output has closed without error.
 */
#include "export/export_command.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "check/check_command.h"
#include "check/check_report.h"
#include "export/ics_export.h"
#include "export/json_export.h"
#include "export/vcf_export.h"
#include "platform/afx/winapp.h"

const char* const kExportUsage =
    "export   writes the records of SOURCE into DEST (\"-\": standard output) as\n"
    "           --format json  every record, decoded, each with the block it came\n"
    "                          from, records no chain reaches among them\n"
    "                          (\"reachable\": false) (docs/export.schema.json)\n"
    "           --format ics   an iCalendar file: a VTODO per task, the blocked-out\n"
    "                          dates as all-day events marked free\n"
    "           --format vcf   a vCard 4.0 per contact\n"
    "         ics and vcf leave out the records of deleted blocks. SOURCE is never\n"
    "         changed; a damaged file is exported all the same, and what cannot be\n"
    "         decoded is kept as its bytes with a finding on standard error.\n"
    "           --max N  at most N findings of each kind (default 100)\n"
    "         Exit status: 0 exported, no finding; 1 exported with findings; 2 failed.\n";

namespace {

constexpr const char* kShortUsage = "usage: vyrtool export --format json|ics|vcf [--max N] SOURCE DEST\n";

int Fail(const std::string& text) {
  std::fprintf(stderr, "vyrtool: %s\n", text.c_str());
  return 2;
}

}  // namespace

int RunExportCommand(int argc, char** argv) {
  std::string_view format;
  unsigned long max = CFindings::kDefaultMaxPerKind;
  const char* paths[2] = {nullptr, nullptr};
  int pathCount = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--format" && i + 1 < argc) {
      format = argv[++i];
    } else if (arg == "--max" && i + 1 < argc && ParseMaxFindings(argv[i + 1], max)) {
      ++i;
    } else if (pathCount < 2 && !(arg.size() > 1 && arg[0] == '-')) {
      // A lone "-" counts as a path here. An option without a usable value, such as "--max" at the
      // end, matches neither the branches above nor this one and is reported as unexpected.
      paths[pathCount++] = argv[i];
    } else {
      std::fprintf(stderr, "vyrtool: unexpected argument '%s'\n%s", argv[i], kShortUsage);
      return 2;
    }
  }
  if ((format != "json" && format != "ics" && format != "vcf") || pathCount != 2) {
    std::fputs(kShortUsage, stderr);
    return 2;
  }
  const char* source = paths[0];
  const char* destination = paths[1];

  // Stays 2 unless the lambda reaches its last statement, so an export broken off midway counts as
  // failed.
  int status = 2;
  AfxCallGuarded([&] {
    {
      // Creating the destination empties it: never when it is the source under any name.
      CFile probe;
      // The probe goes with its block, so it is closed before the walk takes the source.
      if (!probe.Open(source, CFile::modeRead)) {
        status = Fail(std::string("Cannot open ") + source);
        return;
      }
      if (std::strcmp(destination, "-") != 0 && probe.IsSameFile(destination)) {
        status = Fail("In and Out files must be different.");
        return;
      }
    }
    CFindings findings(max);
    CExportWalk walk(findings);
    if (!walk.Run(source)) {
      status = Fail(std::string("Cannot open ") + source);
      return;
    }
    COutputFile out;
    if (!out.Open(destination)) {
      status = Fail(std::string("Cannot create ") + destination);
      return;
    }
    std::unique_ptr<CRecordSink> sink = format == "json" ? MakeJsonExport(out)
                                        : format == "ics" ? MakeIcsExport(out)
                                                          : MakeVcfExport(out);
    walk.Visit(*sink);
    // Close can fail although every record was visited; the status is then 2 even with nothing
    // found.
    if (!out.Close()) {
      status = Fail(std::string("Error writing ") + destination + ": " + std::strerror(out.error()));
      return;
    }
    if (findings.total() > 0) {
      const std::string lines = "Findings:\n" + FindingLines(findings);
      std::fwrite(lines.data(), 1, lines.size(), stderr);
    }
    status = findings.total() == 0 ? 0 : 1;
  });
  return status;
}
