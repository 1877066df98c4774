// The Program Manager group: one DDE conversation that has the group vyr created and
// shown and its items added. Under the old shells (before 3.95) each item is deleted
// before it is added, which keeps a repeated installation from doubling it there.
#include "platform/win/kernel/atom.h"
#include "platform/win/kernel/global_memory.h"
#include "platform/win/kernel/lstr.h"
#include "platform/win/kernel/version.h"
#include "platform/win/user/dde.h"
#include "platform/win/user/message_queue.h"
#include "setup/setup.h"

namespace {

constexpr DWORD kCommandBlockSize = 1024;

// Writes one command into the block, a fixed start or a start, the destination and an
// end, and delivers it; the block is rewritten as soon as the server has read it.
void Execute(LPSTR block, HGLOBAL handle, LPCSTR start, LPCSTR destination = nullptr, LPCSTR end = nullptr) {
  lstrcpy(block, start);
  if (destination != nullptr) {
    lstrcat(block, destination);
    lstrcat(block, end);
  }
  SendMessage(ddeServer, WM_DDE_EXECUTE, reinterpret_cast<WPARAM>(mainWindow),
              static_cast<LPARAM>(MAKELONG(0, handle)));
}

bool IsOldShell() {
  const WORD version = LOWORD(GetVersion());
  const BYTE major = static_cast<BYTE>(version & 0xFF), minor = static_cast<BYTE>(version >> 8);
  return major <= 3 && minor < 95;
}

}  // namespace

void CreateProgramGroup(LPCSTR destination) {
  const ATOM progman = GlobalAddAtom("PROGMAN");
  SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, reinterpret_cast<WPARAM>(mainWindow),
              static_cast<LPARAM>(MAKELONG(progman, progman)));
  GlobalDeleteAtom(progman);
  if (ddeServer == nullptr) return;

  // The longest command, the last AddItem with a destination of 128 characters, has 180
  // characters: the block holds any of them.
  const HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, kCommandBlockSize);
  const auto block = static_cast<LPSTR>(GlobalLock(handle));
  // Without a block no command is sent; the conversation still ends properly.
  if (block != nullptr) {
    Execute(block, handle, "[CreateGroup(vyr)]");
    Execute(block, handle, "[ShowGroup(vyr, 1)]");
    const bool oldShell = IsOldShell();
    if (oldShell) Execute(block, handle, "[DeleteItem(vyr)]");
    Execute(block, handle, "[AddItem(", destination, "VYR.EXE, vyr)]");
    if (oldShell) {
      Execute(block, handle, "[DeleteItem(Introduction)]");
      Execute(block, handle, "[DeleteItem(Introduction)]");
    }
    Execute(block, handle, "[AddItem(", destination, "INTRO.TXT, Introduction)]");
    if (compactListed && oldShell) Execute(block, handle, "[DeleteItem(Data file compaction utility)]");
    if (compactListed) Execute(block, handle, "[AddItem(", destination, "COMPACT.EXE, Data file compaction utility)]");
  }
  SendMessage(ddeServer, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(mainWindow), 0);
  if (handle != 0) GlobalFree(handle);
}
