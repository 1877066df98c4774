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
#include "core/export/csv_export.h"
#include "core/export/ics_export.h"
#include "core/export/json_export.h"
#include "core/export/vcf_export.h"
#include "core/export/vdir_output.h"
#include "platform/afx/winapp.h"
#include "core/report/terminal_text.h"

const char* const kExportUsage =
    "export   writes the records of SOURCE into DEST (\"-\": standard output) as\n"
    "           --format json  every record, decoded, each with the block it came\n"
    "                          from, records no chain reaches among them\n"
    "                          (\"reachable\": false) (docs/export.schema.json)\n"
    "           --format ics   an iCalendar file: a VTODO per task, the blocked-out\n"
    "                          dates as all-day events marked free\n"
    "           --format vcf   a vCard per contact\n"
    "           --format csv   a table (RFC 4180, UTF-8, a header row) for\n"
    "                          spreadsheets: a row per record of --table\n"
    "         ics, vcf and csv leave out the records of deleted blocks and give each\n"
    "         record a UID that a compacted copy of SOURCE keeps. SOURCE is never\n"
    "         changed; a damaged file is exported all the same, and what cannot be\n"
    "         decoded is kept as its bytes with a finding on standard error.\n"
    "           --table tasks|contacts|dates  csv: the table (default tasks)\n"
    "           --split DIR       ics, vcf: instead of DEST, a file per item named\n"
    "                             after its UID in the folder DIR (made, with the\n"
    "                             folders on its way, when missing), laid out as a\n"
    "                             vdir for khal, todoman, khard and vdirsyncer;\n"
    "                             files of the same names are replaced, others\n"
    "                             left alone\n"
    "           --tasks-as todo|event  ics: a task with a start date as a VTODO\n"
    "                             (default) or as a VEVENT, for calendars that show\n"
    "                             events only (all day when it has no time; its\n"
    "                             alarm on the event)\n"
    "           --reachable-only  leave out the records of blocks no chain reaches\n"
    "                             (what a compaction leaves out)\n"
    "           --vcard 3.0|4.0   vcf: the vCard version (default 4.0)\n"
    "           --encoding NAME   the code page of the record texts, any name iconv\n"
    "                             knows (default cp1252; cp1250 Central European,\n"
    "                             cp1251 Cyrillic, cp1253 Greek, ...)\n"
    "           --max N    at most N findings of each kind (default 100)\n"
    "           --no-sync  do not wait for DEST to reach the disk\n"
    "         Exit status: 0 exported, no finding; 1 exported with findings; 2 failed.\n";

namespace {

constexpr const char* kShortUsage =
    "usage: vyrtool export --format json|ics|vcf|csv [--table tasks|contacts|dates]\n"
    "         [--tasks-as todo|event] [--vcard 3.0|4.0] [--reachable-only]\n"
    "         [--encoding NAME] [--max N] [--no-sync] [--] SOURCE (DEST | --split DIR)\n";

int Fail(const std::string& text) {
  std::fprintf(stderr, "vyrtool: %s\n", TerminalText(text).c_str());
  return 2;
}

int Usage(const std::string& why) {
  std::fprintf(stderr, "vyrtool: %s\n%s", TerminalText(why).c_str(), kShortUsage);
  return 2;
}

// What the command line asks for.
struct ExportRequest {
  std::string_view format;
  std::string_view table = "tasks";
  std::string_view tasksAs = "todo";
  std::string_view vcard = "4.0";
  std::string_view encoding = "cp1252";
  const char* split = nullptr;
  bool reachableOnly = false;
  bool sync = true;
  unsigned long max = CFindings::kDefaultMaxPerKind;
  const char* source = nullptr;
  const char* destination = nullptr;
};

int Export(const ExportRequest& request, const CCodePage& codePage, IcsWriterEntry icsWriter) {
  const char* source = request.source;
  const char* destination = request.split ? request.split : request.destination;
  // The text to standard output is written as it stands, at its offset, never emptied.
  const bool toStandardOutput = !request.split && std::strcmp(destination, "-") == 0;
  int status = 2;
  AfxCallGuarded([&] {
    // Creating the destination empties it: never when it is the source under any name,
    // standard output open on it included.
    CFile probe;
    if (!probe.Open(source, CFile::modeRead)) {
      status = Fail(std::string("Cannot open ") + source);
      return;
    }
    if (!request.split && IsSameFile(probe, destination, toStandardOutput)) {
      status = Fail("In and Out files must be different.");
      return;
    }
    CFindings findings(request.max);
    CExportWalk walk(findings, codePage);
    if (!walk.Run(source)) {
      status = Fail(std::string("Cannot open ") + source);
      return;
    }
    // A folder of items, or one file. What is made from the source is no more open to
    // others than the source is.
    std::unique_ptr<CVdirOutput> folder;
    CFile file;
    if (request.split) {
      int error = 0;
      folder = CVdirOutput::Open(destination, request.format == "ics" ? ".ics" : ".vcf", probe, request.sync, error);
      if (!folder) {
        status = Fail(std::string("Cannot create ") + destination + ": " + std::strerror(error));
        return;
      }
    } else {
      const BOOL opened = toStandardOutput ? OpenStandardOutput(file, destination, nullptr)
                                           : CreateMadeFrom(file, destination, probe,
                                                            CFile::modeCreate | CFile::modeWrite, nullptr);
      if (!opened) {
        status = Fail(std::string("Cannot create ") + destination);
        return;
      }
    }
    probe.Close();
    // No text at all when the items go to a folder: its file stays closed.
    std::unique_ptr<CTextOutput> text;
    std::unique_ptr<CItemOutput> items;
    if (!folder) {
      text = std::make_unique<CTextOutput>(file, CTextOutput::Destination{toStandardOutput, false});
      items = MakeTextItemOutput(*text);
    }
    CItemOutput& itemOutput = folder ? static_cast<CItemOutput&>(*folder) : *items;
    std::unique_ptr<CRecordSink> sink;
    if (request.format == "json") {
      sink = MakeJsonExport(*text);
    } else if (request.format == "csv") {
      sink = MakeCsvExport(*text, request.table == "contacts" ? CsvTable::Contacts
                                  : request.table == "dates"  ? CsvTable::Dates
                                                              : CsvTable::Tasks);
    } else if (request.format == "ics") {
      sink = MakeIcsExport(itemOutput, icsWriter, request.tasksAs == "event");
    } else {
      sink = MakeVcfExport(itemOutput, request.vcard == "3.0" ? VcardVersion::V3 : VcardVersion::V4);
    }
    if (!sink) {
      status = Fail("the iCalendar writer cannot start");
      return;
    }
    VisitOptions options;
    options.reachableOnly = request.reachableOnly;
    options.identities = request.format != "json";
    walk.Visit(*sink, options);
    if (folder) {
      folder->Finish();
    } else {
      text->Finish();
      // The export is on the disk before the command says it is done; a failure there, as
      // any failed write, ends the command.
      if (request.sync) SyncWithFolderEntry(file, toStandardOutput ? nullptr : destination);
      file.Close();
    }
    if (findings.total() > 0) {
      const std::string lines = "Findings:\n" + FindingLines(findings);
      std::fwrite(lines.data(), 1, lines.size(), stderr);
    }
    status = findings.total() == 0 ? 0 : 1;
  });
  return status;
}

}  // namespace

int RunExportCommand(int argc, char** argv) {
  ExportRequest request;
  const char* paths[2] = {nullptr, nullptr};
  int pathCount = 0;
  bool options = true;
  // The options that take a word: where each goes.
  const std::pair<std::string_view, std::string_view*> words[] = {
      {"--format", &request.format}, {"--table", &request.table},       {"--tasks-as", &request.tasksAs},
      {"--vcard", &request.vcard},   {"--encoding", &request.encoding},
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool option = options && arg.size() > 1 && arg[0] == '-';
    std::string_view* word = nullptr;
    for (const auto& [name, into] : words) {
      if (option && arg == name) word = into;
    }
    if (word) {
      if (i + 1 >= argc) return Usage(std::string(arg) + " takes a value, and none follows it");
      *word = argv[++i];
    } else if (option && arg == "--split") {
      if (i + 1 >= argc) return Usage("--split takes a folder, and none follows it");
      request.split = argv[++i];
    } else if (option && arg == "--max") {
      if (!TakeMaxFindings(argc, argv, i, request.max)) {
        std::fputs(kShortUsage, stderr);
        return 2;
      }
    } else if (option && arg == "--reachable-only") {
      request.reachableOnly = true;
    } else if (option && arg == "--no-sync") {
      request.sync = false;
    } else if (option && arg == "--") {
      options = false;
    } else if (!option && pathCount < 2) {
      paths[pathCount++] = argv[i];
    } else {
      return Usage("unexpected argument '" + std::string(arg) + "'");
    }
  }
  const std::string_view format = request.format;
  if (format != "json" && format != "ics" && format != "vcf" && format != "csv") {
    std::fputs(kShortUsage, stderr);
    return 2;
  }
  // Each value checked, and each option with its format, before anything is opened.
  struct Choice {
    const char* option;
    std::string_view value, first, second, third;
    std::string_view format;  // the format it belongs to
    bool given;
  };
  const Choice choices[] = {
      {"--table", request.table, "tasks", "contacts", "dates", "csv", request.table != "tasks"},
      {"--tasks-as", request.tasksAs, "todo", "event", "", "ics", request.tasksAs != "todo"},
      {"--vcard", request.vcard, "3.0", "4.0", "", "vcf", request.vcard != "4.0"},
  };
  for (const Choice& c : choices) {
    if (c.value != c.first && c.value != c.second && (c.third.empty() || c.value != c.third)) {
      return Usage(std::string(c.option) + " takes " + std::string(c.first) + ", " + std::string(c.second) +
                   (c.third.empty() ? "" : ", " + std::string(c.third)) + ", not '" + std::string(c.value) + "'");
    }
    if (c.given && c.format != format) {
      return Usage(std::string(c.option) + " goes with --format " + std::string(c.format));
    }
  }
  if (request.split && format != "ics" && format != "vcf") return Usage("--split goes with --format ics or vcf");
  if (pathCount != (request.split ? 1 : 2)) {
    std::fputs(kShortUsage, stderr);
    return 2;
  }
  request.source = paths[0];
  request.destination = paths[1];
  std::string error;
  const std::unique_ptr<CCodePage> codePage = CCodePage::Open(request.encoding, error);
  if (!codePage) return Fail("--encoding: " + error);
  // The iCalendar writer is loaded before anything is opened, so that a writer that cannot
  // be loaded leaves no file behind.
  IcsWriterEntry icsWriter = nullptr;
  if (format == "ics") {
    icsWriter = LoadIcsWriter(error);
    if (!icsWriter) return Fail(error);
  }
  return Export(request, *codePage, icsWriter);
}
