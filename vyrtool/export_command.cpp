#include "vyrtool/export_command.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "vyrtool/check_command.h"
#include "core/check/check_report.h"
#include "core/datafile/file_made_from.h"
#include "core/datafile/file_start.h"
#include "core/datafile/folder_entry_sync.h"
#include "core/datafile/new_destination.h"
#include "core/datafile/same_file.h"
#include "core/text/standard_output.h"
#include "core/export/csv_export.h"
#include "core/export/ics_export.h"
#include "core/export/json_export.h"
#include "core/export/vcf_export.h"
#include "core/export/vdir_output.h"
#include "platform/afx/winapp.h"
#include "vyrtool/console_target.h"

namespace {

struct ExportOptions {
  std::string format;
  std::string table = "tasks";
  std::string split;
  std::string tasksAs = "todo";
  bool reachableOnly = false;
  std::string vcard = "4.0";
  std::string encoding = "cp1252";
  unsigned long max = CFindings::kDefaultMaxPerKind;
  bool noSync = false;
  std::string source;
  std::string destination;
};

// The formats, in the order the messages list them; each is also the extension of a DEST
// that names it.
constexpr const char* kFormats[] = {"json", "ics", "vcf", "csv"};

std::string FormatList() {
  std::string list;
  for (const char* format : kFormats) list += (list.empty() ? "" : ", ") + std::string(format);
  return list;
}

bool IsFormat(const std::string& name) {
  for (const char* format : kFormats) {
    if (name == format) return true;
  }
  return false;
}

// The extension of a file name, lower-cased: "" when its last component has none.
std::string Extension(const std::string& name) {
  const size_t slash = name.rfind('/');
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot + 1 == name.size()) return "";
  std::string extension = name.substr(dot + 1);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

// Says why the export failed, with the system's reason when there is one: status 2.
int Fail(const std::string& text, LONG reason = 0) {
  SayOnStandardError(text, reason);
  return 2;
}

// A check of a value that is one of `choices`.
CCommandLine::ValueCheck OneOf(const std::string& option, std::vector<std::string> choices) {
  return [option, choices](const std::string& value) -> std::string {
    std::string list;
    for (const std::string& choice : choices) {
      if (value == choice) return {};
      list += (list.empty() ? "" : ", ") + choice;
    }
    return option + " takes " + list + ", not '" + value + "'";
  };
}

// The options that belong to one format, each named with it.
struct FormatOption {
  const char* name;
  const char* formats;  // "csv", or "ics or vcf"
};
constexpr FormatOption kFormatOptions[] = {
    {"--table", "csv"}, {"--split", "ics or vcf"}, {"--tasks-as", "ics"}, {"--vcard", "vcf"}};

int RunExport(const CCommandLine& commandLine, const CLI::App& command, const ExportOptions& options) {
  // The text to standard output (DEST left out, or '-') is written as it stands, at its
  // offset, never emptied.
  const bool toStandardOutput = options.destination.empty() || options.destination == "-";
  const std::string destinationName = toStandardOutput ? "-" : options.destination;
  std::string format = options.format;
  const bool split = !options.split.empty();
  if (split && !options.destination.empty()) {
    return commandLine.UsageError(command, "--split DIR writes the folder DIR: no DEST goes with it");
  }
  if (split && format.empty()) return commandLine.UsageError(command, "--format is needed with --split (ics or vcf)");
  if (format.empty()) {
    // The format that DEST's name tells.
    const std::string extension = toStandardOutput ? "" : Extension(destinationName);
    if (extension.empty()) {
      return commandLine.UsageError(
          command,
          std::string("--format is needed: ") +
              (toStandardOutput ? "DEST is standard output" : "DEST '" + destinationName + "' has no extension") +
              " (" + FormatList() + ")");
    }
    if (!IsFormat(extension)) {
      return commandLine.UsageError(
          command, "DEST's extension '." + extension + "' names no format (" + FormatList() + "): give --format");
    }
    format = extension;
  }
  for (const FormatOption& option : kFormatOptions) {
    if (command.count(option.name) > 0 && std::string(option.formats).find(format) == std::string::npos) {
      return commandLine.UsageError(command, std::string(option.name) + " goes with --format " + option.formats);
    }
  }
  // Known to the parser's check already; opened before anything is.
  std::string error;
  const std::unique_ptr<CCodePage> codePage = CCodePage::Open(options.encoding, error);
  if (!codePage) return Fail("--encoding: " + error);
  // What a message box would show (a command that failed) goes to standard error as
  // vyrtool's.
  CConsoleTarget console(CConsoleTarget::Mode::Text, 0, stderr);
  const char* source = options.source.c_str();
  const char* destination = split ? options.split.c_str() : destinationName.c_str();
  const bool sync = !options.noSync;
  // The iCalendar writer is loaded before anything is opened, so that a writer that cannot
  // be loaded leaves no file behind.
  IcsWriterEntry icsWriter = nullptr;
  if (format == "ics") {
    icsWriter = LoadIcsWriter(error);
    if (!icsWriter) return Fail(error);
  }
  int status = 2;
  AfxCallGuarded([&] {
    // Creating the destination empties it: never when it is the source under any name,
    // standard output open on it included.
    CFile probe;
    CFileException fileError;
    if (!probe.Open(source, CFile::modeRead, &fileError)) {
      status = Fail(std::string("Cannot open ") + source, fileError.m_lOsError);
      return;
    }
    if (!split && IsSameFile(probe, destination, toStandardOutput)) {
      status = Fail("In and Out files must be different.");
      return;
    }
    CFindings findings(options.max);
    CExportWalk walk(findings, *codePage);
    if (!walk.Run(source)) {
      status = Fail(std::string("Cannot open ") + source);
      return;
    }
    // A file that is not a data file at all has nothing to export, and no DEST is made.
    if (walk.Start() != FileStart::Header) {
      status = Fail(options.source + " is not a Vyr data file: " + WhyNotADataFile(walk.Start()));
      return;
    }
    // A folder of items, or one file. What is made from the source is no more open to
    // others than the source is.
    std::unique_ptr<CVdirOutput> folder;
    CFile file;
    bool made = false;
    if (split) {
      int folderError = 0;
      folder = CVdirOutput::Open(destination, "." + format, probe, sync, folderError);
      if (!folder) {
        status = Fail(std::string("Cannot create ") + destination, folderError);
        return;
      }
    } else {
      const BOOL opened = toStandardOutput ? OpenStandardOutput(file, destination, &fileError)
                                           : CreateMadeFrom(file, destination, probe,
                                                            CFile::modeCreate | CFile::modeWrite, &fileError, &made);
      if (!opened) {
        status = Fail(std::string("Cannot create ") + destination, fileError.m_lOsError);
        return;
      }
    }
    probe.Close();
    // A DEST made here that the export could not write into goes again.
    CNewDestination newDestination(file, destination, made);
    // No text at all when the items go to a folder.
    std::unique_ptr<CTextOutput> text;
    std::unique_ptr<CItemOutput> items;
    if (!folder) {
      text = std::make_unique<CTextOutput>(file, CTextOutput::Destination{toStandardOutput, false});
      items = MakeTextItemOutput(*text);
    }
    CItemOutput& itemOutput = folder ? static_cast<CItemOutput&>(*folder) : *items;
    std::unique_ptr<CRecordSink> sink;
    if (format == "json") {
      sink = MakeJsonExport(*text);
    } else if (format == "csv") {
      sink = MakeCsvExport(*text, options.table == "contacts" ? CsvTable::Contacts
                                  : options.table == "dates"  ? CsvTable::Dates
                                                              : CsvTable::Tasks);
    } else if (format == "ics") {
      sink = MakeIcsExport(itemOutput, icsWriter, options.tasksAs == "event");
    } else {
      sink = MakeVcfExport(itemOutput, options.vcard == "3.0" ? VcardVersion::V3 : VcardVersion::V4);
    }
    if (!sink) {
      status = Fail("the iCalendar writer cannot start");
      return;
    }
    VisitOptions visit;
    visit.reachableOnly = options.reachableOnly;
    // The records whose UIDs the format writes.
    const WORD table = options.table == "contacts" ? kContact : options.table == "dates" ? kBlockedOutDate : kTask;
    visit.identities = format == "ics"   ? kTask | kBlockedOutDate
                       : format == "vcf" ? kContact
                       : format == "csv" ? table
                                         : 0;
    walk.Visit(*sink, visit);
    if (folder) {
      folder->Finish();
    } else {
      text->Finish();
      // The export is on the disk before the command says it is done; a failure there, as
      // any failed write, ends the command.
      if (sync) SyncWithFolderEntry(file, toStandardOutput ? nullptr : destination);
      file.Close();
    }
    if (findings.total() > 0) {
      const std::string lines = "Findings:\n" + FindingLines(findings);
      std::fwrite(lines.data(), 1, lines.size(), stderr);
    }
    newDestination.Keep();
    status = findings.total() == 0 ? 0 : 1;
  });
  return status;
}

}  // namespace

void AddExportCommand(CCommandLine& commandLine) {
  auto options = std::make_shared<ExportOptions>();
  CLI::App& command = commandLine.AddCommand(
      "export",
      "writes the records of SOURCE into DEST (left out, or '-': standard output) as JSON, iCalendar, "
      "vCard or CSV",
      "Formats:\n"
      "  json  every record, decoded, each with the block it came from, records no chain reaches among them "
      "(\"reachable\": false) (docs/export.schema.json)\n"
      "  ics   an iCalendar file: a VTODO per task (or a VEVENT, --tasks-as event), the blocked-out dates as "
      "all-day events marked free\n"
      "  vcf   a vCard per contact (4.0, or 3.0 with --vcard 3.0)\n"
      "  csv   a table for spreadsheets (RFC 4180, UTF-8, a header row): a row per task, contact or blocked-out "
      "date (--table)\n"
      "ics, vcf and csv leave out the records of deleted blocks and give each record a UID that a compacted copy "
      "of SOURCE keeps. SOURCE is never changed; a damaged file is exported all the same, and what cannot be "
      "decoded is kept as its bytes with a finding on standard error.\n"
      "\n"
      "Exit status: 0 exported, no finding; 1 exported with findings; 2 failed.",
      [&commandLine, options](const CLI::App& self) { return RunExport(commandLine, self, *options); });
  commandLine.AddValue(
      command, "-f,--format", options->format, "FORMAT", "a format (" + FormatList() + ")",
      "the format (" + FormatList() + "); left out: the one DEST's extension names", [](const std::string& value) {
        return IsFormat(value) ? std::string() : "unknown format '" + value + "' (" + FormatList() + ")";
      });
  commandLine.AddValue(command, "--table", options->table, "TABLE", "tasks, contacts or dates",
                       "csv: tasks (the default), contacts or dates: a row per task, contact or blocked-out date",
                       OneOf("--table", {"tasks", "contacts", "dates"}));
  commandLine.AddValue(command, "--split", options->split, "DIR", "a folder",
                       "ics, vcf: instead of DEST, a file per item named after its UID in the folder DIR (made, "
                       "with the folders on its way, when missing), laid out as a vdir for khal, todoman, khard "
                       "and vdirsyncer; files of the same names are replaced, others left alone");
  commandLine.AddValue(command, "--tasks-as", options->tasksAs, "KIND", "todo or event",
                       "ics: todo (the default), a task as a VTODO; or event, a task with a start date as a VEVENT, "
                       "for calendars that show events only: all day on its start date when it has no time, its "
                       "alarm on the event",
                       OneOf("--tasks-as", {"todo", "event"}));
  commandLine.AddFlag(command, "--reachable-only", options->reachableOnly,
                      "leave out the records of blocks that no chain reaches (what a compaction leaves out)");
  commandLine.AddValue(command, "--vcard", options->vcard, "VERSION", "3.0 or 4.0",
                       "vcf: the vCard version, 4.0 (the default) or 3.0, which many address books still want",
                       OneOf("--vcard", {"3.0", "4.0"}));
  AddEncoding(commandLine, command, options->encoding);
  AddMaxFindings(commandLine, command, options->max);
  commandLine.AddFlag(command, "-n,--no-sync", options->noSync,
                      "do not wait until DEST is on the disk: faster, but a power loss soon after may lose it");
  commandLine.AddPath(command, "SOURCE", options->source, true, "the Vyr data file to read; it is never changed");
  commandLine.AddPath(command, "DEST", options->destination, false,
                      "the file to write; left out, or '-': standard output; none with --split");
}
