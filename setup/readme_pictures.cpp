// setup_pictures FOLDER: the README's pictures of setup, taken from the program itself as
// it installs the sample set beside it into a prefix of its own: the main window with its
// backdrop and the path dialog, the gauge at 66 % (2 of 3; the copy has no wait at which
// to take it, so the gauge is shown for the picture at the path dialog's wait), and the
// success dialog. Each is a picture of the windows on the screen, taken through the host.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/win/automation/automation.h"
#include "platform/win/qt/qt_host.h"
#include "platform/win/user/dialog.h"
#include "platform/win/user/message_box.h"
#include "platform/win/user/message_queue.h"
#include "setup/resource_ids.h"
#include "setup/setup.h"

namespace {

std::string folder;
int failures = 0;

void Picture(const char* name) {
  const std::string path = folder + "/" + name;
  if (!win::qt::ShotOfWindows(path)) {
    std::fprintf(stderr, "setup_pictures: cannot write %s\n", path.c_str());
    ++failures;
  }
}

// At the path dialog: the window with it, then the gauge alone over the backdrop.
void PicturesAtThePathDialog() {
  Picture("setup-main-window.png");
  const HWND pathDialog = GetActiveWindow();
  ShowWindow(pathDialog, SW_HIDE);
  const HWND gauge = CreateDialogParam(setupInstance, MAKEINTRESOURCE(IDD_GAUGE), mainWindow, GAUGEDLGPROC, 3);
  SendMessage(gauge, WM_USER, 0, 0);
  SendMessage(gauge, WM_USER, 0, 0);
  Picture("setup-gauge.png");
  DestroyWindow(gauge);
  ShowWindow(pathDialog, SW_SHOW);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: setup_pictures FOLDER\n");
    return 2;
  }
  folder = argv[1];
  ::mkdir(folder.c_str(), 0777);
  char prefix[] = "/tmp/vyr-pictures-XXXXXX";
  if (::mkdtemp(prefix) == nullptr) return 1;
  ::setenv("VYR_PREFIX", prefix, 1);
  ::setenv("VYR_PROGMAN", "off", 1);
  win::qt::StartHost(argc, argv);
  win::SetUserHost(&win::WindowUserHost());
  int step = 0;
  win::automation::SetWaitHook([&step]() -> std::optional<std::string> {
    switch (step++) {
      case 0: PicturesAtThePathDialog(); return "press 1";
      case 1: return "press yes";
      case 2: Picture("setup-success.png"); return "press 2";
      default: return std::nullopt;
    }
  });
  static char instance;
  char noCommandLine[] = "";
  const int status = WinMain(reinterpret_cast<HINSTANCE>(&instance), nullptr, noCommandLine, SW_SHOWNORMAL);
  std::error_code ignored;
  std::filesystem::remove_all(prefix, ignored);
  return status == 0 && failures == 0 && step == 3 ? 0 : 1;
}
