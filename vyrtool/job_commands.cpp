#include "vyrtool/job_commands.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "core/conversion/old_layout.h"
#include "core/datafile/file_start.h"
#include "core/job/compact_job.h"
#include "core/report/progress.h"
#include "platform/afx/winapp.h"
#include "vyrtool/console_target.h"

namespace {

enum ExitStatus {
  kClean = 0,
  kProblems = 1,
  kFailed = 2,
};

struct JobOptions {
  bool compact = false;
  bool rawLog = false;
  bool noSync = false;
  std::string source;
  std::string destination;
};

// What vyrtool knows of the source before the job runs: the ticks the progress bar is
// sized for and, when it could be read, how it starts.
struct SourceLook {
  unsigned expectedTicks = 0;
  std::optional<FileStart> start;
};

SourceLook LookAtSource(const char* source, bool compact) {
  SourceLook look;
  CFile file;
  if (!file.Open(source, CFile::modeRead)) return look;
  // The dump ticks once per block after block 0; a conversion once per old block.
  const DWORD length = file.GetLength();
  look.expectedTicks = compact ? length / old_block::kSize : (length / kBlockSize > 0 ? length / kBlockSize - 1 : 0);
  try {
    look.start = ReadFileStart(file);
  } catch (const CFileException&) {
    // The job meets the same failure and reports it.
  }
  return look;
}

// A file name as the shell takes it back: quoted unless it holds only letters, digits
// and the few marks that mean nothing to the shell.
std::string ShellWord(const std::string& name) {
  const bool plain = !name.empty() && name.find_first_not_of(
                                          "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                          "0123456789_./+,:=@%-") == std::string::npos;
  if (plain) return name;
  std::string quoted = "'";
  for (const char c : name) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The dump that recovers what a compaction of `source` into `destination` could not: its
// text beside the new file (where the user could write), named after the source.
std::string RecoverCommand(const std::string& source, const std::string& destination) {
  const std::string folder = destination.substr(0, destination.rfind('/') + 1);
  std::string stem = source.substr(source.rfind('/') + 1);
  if (const size_t dot = stem.rfind('.'); dot != std::string::npos && dot > 0) stem.erase(dot);
  std::string text = folder + (stem.empty() ? "dump" : stem) + ".txt";
  if (text == destination || text == source) text = folder + stem + ".dump.txt";
  const bool dashes = source[0] == '-' || text[0] == '-';
  return std::string("vyrtool dump ") + (dashes ? "-- " : "") + ShellWord(source) + " " + ShellWord(text);
}

int RunJob(const JobOptions& options) {
  const char* source = options.source.c_str();
  // The dump's text to standard output (DEST left out, or '-'), written as it stands.
  const bool textToStandardOutput = !options.compact && (options.destination.empty() || options.destination == "-");
  const std::string destination = textToStandardOutput ? "-" : options.destination;
  FILE* log = textToStandardOutput ? stderr : stdout;
  const CConsoleTarget::Mode mode = options.rawLog        ? CConsoleTarget::Mode::Raw
                                    : isatty(fileno(log)) ? CConsoleTarget::Mode::Terminal
                                                          : CConsoleTarget::Mode::Text;
  const SourceLook look = LookAtSource(source, options.compact);
  CConsoleTarget console(mode, look.expectedTicks, log);
  if (options.compact) console.SetRecoverCommand(RecoverCommand(options.source, destination));
  int result = 0;
  LONG createError = 0;
  const BOOL ranToEnd = AfxCallGuarded([&] {
    CCompactJob job;
    job.m_bSyncResult = options.noSync ? FALSE : TRUE;
    job.m_bToStandardOutput = textToStandardOutput ? TRUE : FALSE;
    // A DEST that the run made and could not write into goes again.
    job.m_bRemoveUnwritten = TRUE;
    result = options.compact ? job.Compact(source, destination.c_str()) : job.Dump(source, destination.c_str());
    createError = job.m_createError.m_lOsError;
  });
  console.Finish();
  // The box says only "Cannot create"; a destination that cannot seek is a mistake of
  // the command line, which is worth saying.
  if (createError == ESPIPE) {
    SayOnStandardError(destination +
                       " cannot seek: a compacted file is written out of order, so DEST must be a file, not a pipe, "
                       "a FIFO or a terminal");
  }
  // The log says "Invalid or corrupted input file." of a damaged header and of a file
  // that is none alike. The dump reads every block whatever it holds, as it must for a
  // file whose header is lost: what it found in a file with no header is said, and is a
  // problem to report.
  const bool noHeader = look.start && *look.start != FileStart::Header;
  if (noHeader && ranToEnd && (options.compact || result)) {
    const unsigned dumped = console.ticks();
    SayOnStandardError(options.source + " is not a Vyr data file: " + WhyNotADataFile(*look.start) +
                       (options.compact ? ""
                        : dumped == 0
                            ? "; no block of it holds a record, and nothing was dumped"
                            : "; " + std::to_string(dumped) +
                                  (dumped == 1 ? " block of it looks like a record and was dumped as it stands"
                                               : " blocks of it look like records and were dumped as they stand")));
  }
  if (!ranToEnd || !result) return kFailed;
  return console.problems() > 0 || noHeader ? kProblems : kClean;
}

constexpr const char* kRawLogHelp =
    "the log exactly as compact's log window holds it (CR LF, one '*' per tick); each message box a line "
    "'box: TEXT' on standard error";
constexpr const char* kNoSyncHelp =
    "do not wait until the new file is on the disk: faster, but a power loss soon after may lose it";

void AddJobCommand(CCommandLine& commandLine, bool compact) {
  auto options = std::make_shared<JobOptions>();
  options->compact = compact;
  CLI::App& command =
      compact
          ? commandLine.AddCommand(
                "compact", "copies the Vyr data file SOURCE chain by chain into a new, densely numbered file DEST",
                "An old version-114 SOURCE is converted on the way. DEST must be another file than SOURCE, and "
                "one that can seek: a pipe, a FIFO or a terminal is refused. A run that fails before it writes "
                "(an unreadable SOURCE, a failed conversion) leaves DEST as it was, and a DEST it made is removed. "
                "When the run reported problems, its last line (not with --raw-log) is the dump that recovers the "
                "data of SOURCE as text.\n"
                "\n"
                "Exit status: 0 clean; 1 problems reported (look at the log); 2 failed.",
                [options](const CLI::App&) { return RunJob(*options); })
          : commandLine.AddCommand(
                "dump", "writes every block of SOURCE as labelled text into DEST (left out, or '-': standard output)",
                "The text is Windows-1252 with CR LF line ends: every block from 1 to the last whole one that "
                "holds a record, whether a chain reaches it or not, deleted or not. Standard output is written as it "
                "stands, never emptied (after what a file "
                "opened for appending holds), and the log then goes to standard error.\n"
                "\n"
                "Exit status: 0 clean; 1 problems reported; 2 failed (a block that cannot be read ends the "
                "dump).",
                [options](const CLI::App&) { return RunJob(*options); });
  commandLine.AddFlag(command, "-r,--raw-log", options->rawLog, kRawLogHelp);
  commandLine.AddFlag(command, "-n,--no-sync", options->noSync, kNoSyncHelp);
  commandLine.AddPath(command, "SOURCE", options->source, true, "the Vyr data file to read; it is never changed");
  commandLine.AddPath(command, "DEST", options->destination, compact,
                      compact ? "the new file" : "the text file to write; left out, or '-': standard output");
}

}  // namespace

void AddJobCommands(CCommandLine& commandLine) {
  AddJobCommand(commandLine, true);
  AddJobCommand(commandLine, false);
}
