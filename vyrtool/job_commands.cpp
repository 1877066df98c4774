#include "vyrtool/job_commands.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>

#include "core/conversion/old_layout.h"
#include "core/job/compact_job.h"
#include "core/report/progress.h"
#include "core/report/terminal_text.h"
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

unsigned ExpectedTicks(const char* source, bool compact) {
  CFile file;
  if (!file.Open(source, CFile::modeRead)) return 0;
  // The dump ticks once per block after block 0; a conversion once per old block.
  const DWORD length = file.GetLength();
  return compact ? length / old_block::kSize : (length / kBlockSize > 0 ? length / kBlockSize - 1 : 0);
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
  CConsoleTarget console(mode, ExpectedTicks(source, options.compact), log);
  int result = 0;
  LONG createError = 0;
  const BOOL ranToEnd = AfxCallGuarded([&] {
    CCompactJob job;
    job.m_bSyncResult = options.noSync ? FALSE : TRUE;
    job.m_bToStandardOutput = textToStandardOutput ? TRUE : FALSE;
    result = options.compact ? job.Compact(source, destination.c_str()) : job.Dump(source, destination.c_str());
    createError = job.m_createError.m_lOsError;
  });
  console.Finish();
  // The box says only "Cannot create"; a destination that cannot seek is a mistake of
  // the command line, which is worth saying.
  if (createError == ESPIPE) {
    std::fprintf(stderr,
                 "vyrtool: %s cannot seek: a compacted file is written out of order, so DEST must be a file, not a "
                 "pipe, a FIFO or a terminal\n",
                 TerminalText(destination).c_str());
  }
  if (!ranToEnd || !result) return kFailed;
  return ProblemsReported() > 0 ? kProblems : kClean;
}

constexpr const char* kRawLogHelp =
    "standard output is the log's text exactly as the log window of compact holds it (CR LF line ends, one '*' "
    "per tick), and each message box is one line 'box: TEXT' on standard error";
constexpr const char* kNoSyncHelp =
    "leave the new file in the system's cache instead of waiting until it is on the disk before the closing "
    "message: faster, but a power loss soon after may lose it; for scratch work only";

void AddJobCommand(CCommandLine& commandLine, bool compact) {
  auto options = std::make_shared<JobOptions>();
  options->compact = compact;
  CLI::App& command =
      compact
          ? commandLine.AddCommand(
                "compact", "copies the Vyr data file SOURCE chain by chain into a new, densely numbered file DEST",
                "An old version-114 SOURCE is converted on the way. DEST must be another file than SOURCE, and "
                "one that can seek: a pipe, a FIFO or a terminal is refused. A run that fails before it writes "
                "(an unreadable SOURCE, a failed conversion) leaves DEST as it was.\n"
                "\n"
                "Exit status: 0 clean; 1 problems reported (look at the log); 2 failed.",
                [options](const CLI::App&) { return RunJob(*options); })
          : commandLine.AddCommand(
                "dump", "writes every block of SOURCE as labelled text into DEST (left out, or '-': standard output)",
                "The text is Windows-1252 with CR LF line ends, every block from 1 to the last whole one, "
                "whatever it holds. Standard output is written as it stands, never emptied (after what a file "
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
