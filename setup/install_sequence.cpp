// The install sequence, run once before the message loop: the destination, the install
// list and its files under the gauge, the Program Manager group, the outcome dialog.
#include "platform/win/kernel/dos_file.h"
#include "platform/win/kernel/dos_path.h"
#include "platform/win/kernel/lstr.h"
#include "platform/win/kernel/module.h"
#include "platform/win/kernel/winexec.h"
#include "platform/win/user/dialog.h"
#include "platform/win/user/icon.h"
#include "platform/win/user/message_box.h"
#include "platform/win/user/message_queue.h"
#include "platform/win/user/proc_instance.h"
#include "setup/install_list.h"
#include "setup/resource_ids.h"
#include "setup/setup.h"

namespace {

constexpr const char* kListName = "SETUP.INF";

// The install list: SETUP.INF in the folder of the running program, whatever the current
// directory. The folder is taken as the host names it: its DOS form may be too long for a
// name buffer, or name another folder (a '\' in a folder's name), and the list must be
// found all the same.
std::FILE* OpenList() {
  const std::string folder = win::ModuleFolder();
  return folder.empty() ? nullptr : win::OpenStream(win::HostPathFrom(folder, kListName), "r");
}

void ShowListFailure() { MessageBox(mainWindow, "Cannot open INF file", nullptr, MB_OK | MB_ICONSTOP); }

// Reads the list's count, shows the gauge for it and copies the entries. Nonzero when
// every entry was handled; the gauge, when one was made, is left in `gauge`.
BOOL InstallFromList(std::FILE* list, DLGPROC gaugeProc, HWND* gauge) {
  short count = 0;
  if (!ReadEntryCount(list, &count)) {
    ShowListFailure();
    return FALSE;
  }
  *gauge = CreateDialogParam(setupInstance, MAKEINTRESOURCE(IDD_GAUGE), mainWindow, gaugeProc,
                             static_cast<LPARAM>(static_cast<WORD>(count)));
  PumpMessages();
  if (*gauge == nullptr) return FALSE;
  SetCursor(LoadCursor(nullptr, IDC_WAIT));
  return InstallListedFiles(*gauge, destinationPath, list, count);
}

}  // namespace

void PumpMessages() {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
}

void RunInstall() {
  BOOL succeeded = FALSE;
  HWND gauge = nullptr;
  std::FILE* list = nullptr;

  DLGPROC bound = MakeProcInstance(PATHDLGPROC, setupInstance);
  const int chosen = DialogBoxParam(setupInstance, MAKEINTRESOURCE(IDD_PATH), mainWindow, bound,
                                    reinterpret_cast<LPARAM>(destinationPath));
  if (chosen == 1) {
    FreeProcInstance(bound);
    bound = nullptr;
    PumpMessages();
    list = OpenList();
    if (list == nullptr) {
      ShowListFailure();
    } else {
      bound = MakeProcInstance(GAUGEDLGPROC, setupInstance);
      if (InstallFromList(list, bound, &gauge)) {
        SendMessage(gauge, WM_USER, 1, 0);
        PumpMessages();
        DestroyWindow(gauge);
        gauge = nullptr;
        PumpMessages();
        std::fclose(list);
        list = nullptr;
        CreateProgramGroup(destinationPath);
        PumpMessages();
        succeeded = TRUE;
      }
    }
  }

  // Every path comes here: what is still held is let go, each once.
  if (gauge != nullptr) DestroyWindow(gauge);
  if (bound != nullptr) FreeProcInstance(bound);
  if (list != nullptr) std::fclose(list);

  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  bound = MakeProcInstance(SUCCESSDLGPROC, setupInstance);
  const int outcome =
      DialogBox(setupInstance, MAKEINTRESOURCE(succeeded ? IDD_SUCCESS : IDD_FAILURE), mainWindow, bound);
  if (outcome == IDC_READ_INTRODUCTION) {
    // "NOTEPAD.EXE " and "INTRO.TXT" around a destination of at most 128 characters.
    char commandLine[kPathBufferSize];
    lstrcpy(commandLine, "NOTEPAD.EXE ");
    lstrcat(commandLine, destinationPath);
    lstrcat(commandLine, "INTRO.TXT");
    WinExec(commandLine, SW_SHOW);
  }
  FreeProcInstance(bound);
  PostMessage(mainWindow, WM_CLOSE, 0, 0);
}
