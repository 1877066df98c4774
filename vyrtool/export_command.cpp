#include "vyrtool/export_command.h"

#include <cctype>
#include <cstdio>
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
#include "core/export/ics_export.h"
#include "core/export/json_export.h"
#include "core/export/vcf_export.h"
#include "platform/afx/winapp.h"
#include "vyrtool/console_target.h"

namespace {

struct ExportOptions {
  std::string format;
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

int RunExport(const CCommandLine& commandLine, const CLI::App& command, const ExportOptions& options) {
  // The text to standard output (DEST left out, or '-') is written as it stands, at its
  // offset, never emptied.
  const bool toStandardOutput = options.destination.empty() || options.destination == "-";
  const std::string destinationName = toStandardOutput ? "-" : options.destination;
  std::string format = options.format;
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
  if (format == "csv") return Fail("the csv format is not built yet");
  // What a message box would show (a command that failed) goes to standard error as
  // vyrtool's.
  CConsoleTarget console(CConsoleTarget::Mode::Text, 0, stderr);
  const char* source = options.source.c_str();
  const char* destination = destinationName.c_str();
  const bool sync = !options.noSync;
  // The iCalendar writer is loaded before anything is opened, so that a writer that cannot
  // be loaded leaves no file behind.
  IcsWriterEntry icsWriter = nullptr;
  if (format == "ics") {
    std::string error;
    icsWriter = LoadIcsWriter(error);
    if (!icsWriter) return Fail(error);
  }
  int status = 2;
  AfxCallGuarded([&] {
    // Creating the destination empties it: never when it is the source under any name,
    // standard output open on it included.
    CFile probe;
    CFileException error;
    if (!probe.Open(source, CFile::modeRead, &error)) {
      status = Fail(std::string("Cannot open ") + source, error.m_lOsError);
      return;
    }
    if (IsSameFile(probe, destination, toStandardOutput)) {
      status = Fail("In and Out files must be different.");
      return;
    }
    // A file that is not a data file at all has nothing to export, and no DEST is made.
    if (const FileStart start = ReadFileStart(probe); start != FileStart::Header) {
      status = Fail(options.source + " is not a Vyr data file: " + WhyNotADataFile(start));
      return;
    }
    CFindings findings(options.max);
    CExportWalk walk(findings);
    if (!walk.Run(source)) {
      status = Fail(std::string("Cannot open ") + source);
      return;
    }
    CFile file;
    // What is made from the source is no more open to others than the source is.
    bool made = false;
    const BOOL opened = toStandardOutput ? OpenStandardOutput(file, destination, &error)
                                         : CreateMadeFrom(file, destination, probe,
                                                          CFile::modeCreate | CFile::modeWrite, &error, &made);
    probe.Close();
    if (!opened) {
      status = Fail(std::string("Cannot create ") + destination, error.m_lOsError);
      return;
    }
    // A DEST made here that the export could not write into goes again.
    CNewDestination newDestination(file, destination, made);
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
      "  ics   an iCalendar file: a VTODO per task, the blocked-out dates as all-day events marked free\n"
      "  vcf   a vCard 4.0 per contact\n"
      "  csv   (not built yet)\n"
      "ics and vcf leave out the records of deleted blocks. SOURCE is never changed; a damaged file is exported "
      "all the same, and what cannot be decoded is kept as its bytes with a finding on standard error.\n"
      "\n"
      "Exit status: 0 exported, no finding; 1 exported with findings; 2 failed.",
      [&commandLine, options](const CLI::App& self) { return RunExport(commandLine, self, *options); });
  commandLine.AddValue(
      command, "-f,--format", options->format, "FORMAT", "a format (" + FormatList() + ")",
      "the format (" + FormatList() + "); left out: the one DEST's extension names", [](const std::string& value) {
        return IsFormat(value) ? std::string() : "unknown format '" + value + "' (" + FormatList() + ")";
      });
  AddMaxFindings(commandLine, command, options->max);
  commandLine.AddFlag(command, "-n,--no-sync", options->noSync,
                      "do not wait until DEST is on the disk: faster, but a power loss soon after may lose it");
  commandLine.AddPath(command, "SOURCE", options->source, true, "the Vyr data file to read; it is never changed");
  commandLine.AddPath(command, "DEST", options->destination, false,
                      "the file to write; left out, or '-': standard output");
}
