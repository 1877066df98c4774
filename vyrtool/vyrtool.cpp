// vyrtool: the jobs of compact from the command line, for scripts, batch work and
// benchmarks. It runs the same job operations as the menu commands, with the console as
// the progress target.
#include <cerrno>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string_view>

#include "vyrtool/check_command.h"
#include "core/job/compact_job.h"
#include "core/conversion/conversion_file.h"
#include "vyrtool/export_command.h"
#include "core/conversion/old_layout.h"
#include "core/app/vyr_app.h"
#include "platform/afx/winapp.h"
#include "core/report/terminal_text.h"
#include "vyrtool/console_target.h"
#include "platform/win/kernel/standard_descriptors.h"

VYR_OPEN_STANDARD_DESCRIPTORS_AT_START;

// The application object, as compact has one: it holds the priority names the dump prints.
CVyrApp theApp;

namespace {

enum ExitStatus {
  kClean = 0,
  kProblems = 1,
  kFailed = 2,
};

constexpr const char* kUsage =
    "usage: vyrtool compact [--raw-log] [--no-sync] [--] SOURCE DEST\n"
    "       vyrtool dump [--raw-log] [--no-sync] [--] SOURCE DEST\n"
    "       vyrtool check [--json] [--max N] [--encoding NAME] [--] FILE\n"
    "       vyrtool export --format json|ics|vcf|csv [OPTIONS] [--] SOURCE DEST\n"
    "       vyrtool export --format ics|vcf --split DIR [OPTIONS] [--] SOURCE\n"
    "       vyrtool --help\n"
    "\n"
    "compact  copies the Vyr data file SOURCE chain by chain into a new, densely\n"
    "         numbered file DEST, converting an old version-114 file on the way.\n"
    "         SOURCE is never changed; DEST must be another file, and one that can\n"
    "         seek: a pipe, a FIFO or a terminal is refused. A run that fails before it\n"
    "         writes (an unreadable SOURCE, a failed conversion) leaves DEST as it was.\n"
    "dump     writes every block of SOURCE as labelled text into DEST; a DEST of '-'\n"
    "         is standard output, written as it stands, never emptied (after what a\n"
    "         file opened for appending holds), and the log then goes to standard error.\n"
    "\n"
    "File names are host paths, taken exactly as the system takes them (relative to\n"
    "the current directory, in their exact case; C:\\X.VYR is a file of that name\n"
    "there). VYR.INI and WIN.INI are read from C:\\WINDOWS of the prefix $VYR_PREFIX\n"
    "(default ${XDG_DATA_HOME:-~/.local/share}/vyr). '--' ends the options.\n"
    "Files made from SOURCE grant the group and others no more than SOURCE does.\n"
    "\n"
    "The progress log goes to standard output, one line per message; on a terminal\n"
    "the progress ticks become a bar. Message boxes go to standard error.\n"
    "  --raw-log  standard output is the log's text exactly as the log window of\n"
    "             compact holds it (CR LF line ends, one '*' per tick), and each\n"
    "             message box is one line 'box: TEXT' on standard error.\n"
    "  --no-sync  leave the new file in the system's cache instead of waiting until\n"
    "             it is on the disk before the closing message: faster, but a power\n"
    "             loss soon after may lose it. For scratch work only.\n"
    "\n"
    "Exit status:\n"
    "  0  clean: the job ran to its end and reported no problem\n"
    "  1  the job ran to its end but reported problems (damaged data found and\n"
    "     logged, blocks dropped, message boxes); look at the log\n"
    "  2  failed: wrong usage, a file could not be opened or created, the new file's\n"
    "     header could not be written or made durable, the dump stopped at an\n"
    "     unreadable block, or the command ended in an error (\"Command failed.\")\n"
    "  128+N  ended by signal N (an interrupt, a hang-up, a closed pipe): the\n"
    "     conversion's temporary file is removed; a compacted file has no header\n";

// An interrupted run leaves no temporary file behind. What the destination holds stays:
// its block 0 is written last, so an interrupted compaction never looks complete.
extern "C" void EndOnSignal(int signal) {
  old_file::RemoveTemporaryFileNow();
  ::_exit(128 + signal);
}

void HandleSignals() {
  struct sigaction action {};
  action.sa_handler = EndOnSignal;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) ::sigaction(signal, &action, nullptr);
  // A file-size limit makes the write that passes it fail, as a full disk does.
  ::signal(SIGXFSZ, SIG_IGN);
}

unsigned ExpectedTicks(const char* source, bool compact) {
  CFile file;
  if (!file.Open(source, CFile::modeRead)) return 0;
  // The dump ticks once per block after block 0; a conversion once per old block.
  const DWORD length = file.GetLength();
  return compact ? length / old_block::kSize : (length / kBlockSize > 0 ? length / kBlockSize - 1 : 0);
}

}  // namespace

int main(int argc, char** argv) {
  HandleSignals();
  if (argc > 1 && (std::strcmp(argv[1], "check") == 0 || std::strcmp(argv[1], "export") == 0)) {
    // Their reports have their own places; what a message box would show (a command that
    // failed) goes to standard error as vyrtool's.
    CConsoleTarget console(CConsoleTarget::Mode::Text, 0, stderr);
    return argv[1][0] == 'c' ? RunCheckCommand(argc - 1, argv + 1) : RunExportCommand(argc - 1, argv + 1);
  }
  const char* command = nullptr;
  const char* paths[2] = {nullptr, nullptr};
  int pathCount = 0;
  bool rawLog = false;
  bool sync = true;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (options && (arg == "--help" || arg == "-h")) {
      std::fputs(kUsage, stdout);
      std::printf("\n%s%s", kCheckUsage, kExportUsage);
      return kClean;
    }
    if (options && arg == "--") {
      options = false;
    } else if (options && arg == "--raw-log") {
      rawLog = true;
    } else if (options && arg == "--no-sync") {
      sync = false;
    } else if (options && arg.size() > 1 && arg[0] == '-') {
      std::fprintf(stderr, "vyrtool: unknown option '%s'\n\n%s", argv[i], kUsage);
      return kFailed;
    } else if (!command) {
      command = argv[i];
    } else if (pathCount < 2) {
      paths[pathCount++] = argv[i];
    } else {
      std::fprintf(stderr, "vyrtool: unexpected argument '%s'\n\n%s", argv[i], kUsage);
      return kFailed;
    }
  }
  const bool compact = command && std::strcmp(command, "compact") == 0;
  const bool dump = command && std::strcmp(command, "dump") == 0;
  if ((!compact && !dump) || pathCount != 2) {
    std::fputs(kUsage, stderr);
    return kFailed;
  }

  // The dump's text to standard output, written as it stands.
  const bool textToStandardOutput = dump && std::strcmp(paths[1], "-") == 0;
  FILE* log = textToStandardOutput ? stderr : stdout;
  const CConsoleTarget::Mode mode = rawLog                ? CConsoleTarget::Mode::Raw
                                    : isatty(fileno(log)) ? CConsoleTarget::Mode::Terminal
                                                          : CConsoleTarget::Mode::Text;
  CConsoleTarget console(mode, ExpectedTicks(paths[0], compact), log);
  int result = 0;
  LONG createError = 0;
  const BOOL ranToEnd = AfxCallGuarded([&] {
    CCompactJob job;
    job.m_bSyncResult = sync ? TRUE : FALSE;
    job.m_bToStandardOutput = textToStandardOutput ? TRUE : FALSE;
    result = compact ? job.Compact(paths[0], paths[1]) : job.Dump(paths[0], paths[1]);
    createError = job.m_createError.m_lOsError;
  });
  console.Finish();
  // The box says only "Cannot create"; a destination that cannot seek is a mistake of
  // the command line, which is worth saying.
  if (createError == ESPIPE) {
    std::fprintf(stderr,
                 "vyrtool: %s cannot seek: a compacted file is written out of order, so DEST must be a file, not a "
                 "pipe, a FIFO or a terminal\n",
                 TerminalText(paths[1]).c_str());
  }
  if (!ranToEnd || !result) return kFailed;
  return ProblemsReported() > 0 ? kProblems : kClean;
}
