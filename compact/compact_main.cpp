// compact: the data file compaction utility.
#include <signal.h>

#include "compact/compact_app.h"
#include "platform/afx/ui/win_main.h"
#include "platform/win/automation/automation.h"
#include "platform/win/kernel/standard_descriptors.h"
#include "platform/win/qt/qt_host.h"

VYR_OPEN_STANDARD_DESCRIPTORS_AT_START;

// The one application object, constructed with the program's static objects: it reads
// its settings before anything else runs.
CCompactApp theApp;

int main(int argc, char** argv) {
  // A file-size limit makes the write that passes it fail, as a full disk does.
  ::signal(SIGXFSZ, SIG_IGN);
  win::qt::StartHost(argc, argv);
  win::automation::StartFromEnvironment();
  return AfxWinMain();
}
