// vyrtool: the jobs of compact from the command line, for scripts, batch work and
// benchmarks. It runs the same job operations as the menu commands, with the console as
// the progress target, and the check and the export of a data file.
#include <signal.h>
#include <unistd.h>

#include "core/app/vyr_app.h"
#include "core/conversion/conversion_file.h"
#include "platform/win/kernel/standard_descriptors.h"
#include "vyrtool/check_command.h"
#include "vyrtool/command_line.h"
#include "vyrtool/export_command.h"
#include "vyrtool/job_commands.h"

VYR_OPEN_STANDARD_DESCRIPTORS_AT_START;

// The application object, as compact has one: it holds the priority names the dump prints.
CVyrApp theApp;

namespace {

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

}  // namespace

int main(int argc, char** argv) {
  HandleSignals();
  CCommandLine commandLine("vyrtool " VYR_VERSION);
  AddJobCommands(commandLine);
  AddCheckCommand(commandLine);
  AddExportCommand(commandLine);
  return commandLine.Run(argc, argv);
}
