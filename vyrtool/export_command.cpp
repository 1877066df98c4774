#include "vyrtool/export_command.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "vyrtool/check_command.h"
#include "core/check/check_report.h"
#include "core/datafile/file_made_from.h"
#include "core/datafile/folder_entry_sync.h"
#include "core/datafile/same_file.h"
#include "core/text/standard_output.h"
#include "core/export/ics_export.h"
#include "core/export/json_export.h"
#include "core/export/vcf_export.h"
#include "platform/afx/winapp.h"
#include "core/report/terminal_text.h"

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
    "           --max N    at most N findings of each kind (default 100)\n"
    "           --no-sync  do not wait for DEST to reach the disk\n"
    "         Exit status: 0 exported, no finding; 1 exported with findings; 2 failed.\n";

namespace {

constexpr const char* kShortUsage =
    "usage: vyrtool export --format json|ics|vcf [--max N] [--no-sync] [--] SOURCE DEST\n";

int Fail(const std::string& text) {
  std::fprintf(stderr, "vyrtool: %s\n", TerminalText(text).c_str());
  return 2;
}

}  // namespace

int RunExportCommand(int argc, char** argv) {
  std::string_view format;
  unsigned long max = CFindings::kDefaultMaxPerKind;
  const char* paths[2] = {nullptr, nullptr};
  int pathCount = 0;
  bool sync = true;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool option = options && arg.size() > 1 && arg[0] == '-';
    if (option && arg == "--format" && i + 1 < argc) {
      format = argv[++i];
    } else if (option && arg == "--max") {
      if (!TakeMaxFindings(argc, argv, i, max)) {
        std::fputs(kShortUsage, stderr);
        return 2;
      }
    } else if (option && arg == "--no-sync") {
      sync = false;
    } else if (option && arg == "--") {
      options = false;
    } else if (!option && pathCount < 2) {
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
  // The iCalendar writer is loaded before anything is opened, so that a writer that cannot
  // be loaded leaves no file behind.
  IcsWriterEntry icsWriter = nullptr;
  if (format == "ics") {
    std::string error;
    icsWriter = LoadIcsWriter(error);
    if (!icsWriter) return Fail(error);
  }

  // The text to standard output is written as it stands, at its offset, never emptied.
  const bool toStandardOutput = std::strcmp(destination, "-") == 0;
  int status = 2;
  AfxCallGuarded([&] {
    // Creating the destination empties it: never when it is the source under any name,
    // standard output open on it included.
    CFile probe;
    if (!probe.Open(source, CFile::modeRead)) {
      status = Fail(std::string("Cannot open ") + source);
      return;
    }
    if (IsSameFile(probe, destination, toStandardOutput)) {
      status = Fail("In and Out files must be different.");
      return;
    }
    CFindings findings(max);
    CExportWalk walk(findings);
    if (!walk.Run(source)) {
      status = Fail(std::string("Cannot open ") + source);
      return;
    }
    CFile file;
    // What is made from the source is no more open to others than the source is.
    const BOOL opened = toStandardOutput
                            ? OpenStandardOutput(file, destination, nullptr)
                            : CreateMadeFrom(file, destination, probe, CFile::modeCreate | CFile::modeWrite, nullptr);
    probe.Close();
    if (!opened) {
      status = Fail(std::string("Cannot create ") + destination);
      return;
    }
    CTextOutput text(file, {toStandardOutput, false});
    std::unique_ptr<CRecordSink> sink = format == "json"  ? MakeJsonExport(text)
                                        : format == "ics" ? MakeIcsExport(text, icsWriter)
                                                          : MakeVcfExport(text);
    if (!sink) {
      status = Fail("the iCalendar writer cannot start");
      return;
    }
    walk.Visit(*sink);
    text.Finish();
    // The export is on the disk before the command says it is done; a failure there, as
    // any failed write, ends the command.
    if (sync) SyncWithFolderEntry(file, toStandardOutput ? nullptr : destination);
    file.Close();
    if (findings.total() > 0) {
      const std::string lines = "Findings:\n" + FindingLines(findings);
      std::fwrite(lines.data(), 1, lines.size(), stderr);
    }
    status = findings.total() == 0 ? 0 : 1;
  });
  return status;
}
