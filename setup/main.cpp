// What the old system's loader did for setup: the display (the Qt host), the automation
// of VYR_SCRIPT, VYR_JOURNAL and VYR_SHOTS, the shell that answers its DDE (the Program
// Manager stand-in, unless VYR_PROGMAN=off); then WinMain, whose result is the exit
// status.
#include <signal.h>

#include "platform/win/automation/automation.h"
#include "platform/win/kernel/standard_descriptors.h"
#include "platform/win/qt/qt_host.h"
#include "platform/win/user/driver.h"
#include "platform/win/user/message_box.h"
#include "setup/progman/program_manager.h"
#include "setup/setup.h"

VYR_OPEN_STANDARD_DESCRIPTORS_AT_START;

int main(int argc, char** argv) {
  // A file-size limit makes the write that passes it fail, as a full disk does.
  ::signal(SIGXFSZ, SIG_IGN);
  win::qt::StartHost(argc, argv);
  win::SetUserHost(&win::WindowUserHost());
  win::automation::StartFromEnvironment();
  progman::StartProgramManager();
  // The instance handle only needs to be one of its own: every resource is the program's.
  static char instance;
  char noCommandLine[] = "";
  const int status = WinMain(reinterpret_cast<HINSTANCE>(&instance), nullptr, noCommandLine, SW_SHOWNORMAL);
  win::CurrentDriver().ProgramExiting(status);
  return status;
}
