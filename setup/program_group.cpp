// The Program Manager group: one DDE conversation that has the group vyr created and
// shown and its items added. Under the old shells (before 3.95) each item is deleted
// before it is added, which keeps a repeated installation from doubling it there.
#include <cstring>

#include "platform/win/kernel/atom.h"
#include "platform/win/kernel/global_memory.h"
#include "platform/win/kernel/lstr.h"
#include "platform/win/kernel/version.h"
#include "platform/win/user/dde.h"
#include "platform/win/user/message_queue.h"
#include "setup/setup.h"

namespace {

constexpr DWORD kCommandBlockSize = 1024;

// Delivers the command the block holds; the block is rewritten as soon as the server has
// read it.
void Deliver(HGLOBAL handle) {
  SendMessage(ddeServer, WM_DDE_EXECUTE, reinterpret_cast<WPARAM>(mainWindow),
              static_cast<LPARAM>(MAKELONG(0, handle)));
}

void Execute(LPSTR block, HGLOBAL handle, LPCSTR command) {
  lstrcpy(block, command);
  Deliver(handle);
}

// Whether the command language gives a character of the destination a meaning: a comma
// ends an argument, parentheses and brackets end the command.
BOOL NeedsQuotes(LPCSTR destination) { return std::strpbrk(destination, ",()[]") != nullptr; }

// An AddItem command: the destination, the file's name and the item's. A destination that
// holds a character of the command language goes in quoted, as the language allows, so
// that no typed text can end the argument or add a command; a '"' never reaches here, the
// path dialog refusing it.
void AddItem(LPSTR block, HGLOBAL handle, LPCSTR destination, LPCSTR file, LPCSTR item) {
  const LPCSTR quote = NeedsQuotes(destination) ? "\"" : "";
  lstrcpy(block, "[AddItem(");
  lstrcat(block, quote);
  lstrcat(block, destination);
  lstrcat(block, file);
  lstrcat(block, quote);
  lstrcat(block, ", ");
  lstrcat(block, item);
  lstrcat(block, ")]");
  Deliver(handle);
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
  // characters, 182 quoted: the block holds any of them.
  const HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, kCommandBlockSize);
  const auto block = static_cast<LPSTR>(GlobalLock(handle));
  // Without a block no command is sent; the conversation still ends properly.
  if (block != nullptr) {
    Execute(block, handle, "[CreateGroup(vyr)]");
    Execute(block, handle, "[ShowGroup(vyr, 1)]");
    const bool oldShell = IsOldShell();
    if (oldShell) Execute(block, handle, "[DeleteItem(vyr)]");
    AddItem(block, handle, destination, "VYR.EXE", "vyr");
    if (oldShell) {
      Execute(block, handle, "[DeleteItem(Introduction)]");
      Execute(block, handle, "[DeleteItem(Introduction)]");
    }
    AddItem(block, handle, destination, "INTRO.TXT", "Introduction");
    if (compactListed && oldShell) Execute(block, handle, "[DeleteItem(Data file compaction utility)]");
    if (compactListed) AddItem(block, handle, destination, "COMPACT.EXE", "Data file compaction utility");
  }
  SendMessage(ddeServer, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(mainWindow), 0);
  if (handle != 0) GlobalFree(handle);
}
