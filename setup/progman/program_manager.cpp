#include "setup/progman/program_manager.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/win/kernel/ansi.h"
#include "platform/win/kernel/atom.h"
#include "platform/win/kernel/global_memory.h"
#include "platform/win/kernel/version.h"
#include "platform/win/user/dde.h"
#include "platform/win/user/driver.h"
#include "platform/win/user/message_queue.h"
#include "setup/progman/desktop_menu.h"
#include "setup/progman/program_groups.h"

namespace progman {
namespace {

constexpr const char* kClassName = "Progman";
constexpr const char* kService = "PROGMAN";

std::unique_ptr<ProgramGroups>& Groups() {
  static std::unique_ptr<ProgramGroups> groups;
  return groups;
}

bool IsNewShell() {
  const DWORD version = GetVersion();
  const int major = version & 0xFF, minor = (version >> 8) & 0xFF;
  return major > 3 || minor >= 95;
}

bool NamesService(ATOM atom) {
  if (atom == 0) return true;  // any application, any topic
  char name[256];
  return GlobalGetAtomName(atom, name, sizeof name) != 0 && win::EqualNoCase(name, kService);
}

// The command text of an execute's block: NUL-terminated inside the block.
std::string CommandsOf(HGLOBAL block) {
  const auto* text = static_cast<const char*>(GlobalLock(block));
  if (text == nullptr) return {};
  const size_t size = GlobalSize(block);
  const std::string commands(text, strnlen(text, size));
  GlobalUnlock(block);
  return commands;
}

LRESULT ProgramManagerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND client = reinterpret_cast<HWND>(wParam);
  const DWORD words = static_cast<DWORD>(lParam);
  switch (message) {
    case WM_DDE_INITIATE:
      // The answer carries the atoms it was asked with, which the client deletes after
      // the initiate; the stand-in adds none of its own that would outlive it.
      if (client != window && NamesService(LOWORD(words)) && NamesService(HIWORD(words)))
        SendMessage(client, WM_DDE_ACK, reinterpret_cast<WPARAM>(window), lParam);
      return 0;
    case WM_DDE_EXECUTE: {
      const HGLOBAL block = HIWORD(words);
      const std::string commands = CommandsOf(block);
      win::CurrentDriver().Event({"dde", commands});
      const bool done = ChangeGroupsFile(
          *Groups(), [&](ProgramGroups& groups) { return groups.Execute(commands); }, WriteDesktopMenus);
      PostMessage(client, WM_DDE_ACK, reinterpret_cast<WPARAM>(window),
                  static_cast<LPARAM>(MAKELONG(done ? DDE_FACK : 0, block)));
      return 0;
    }
    case WM_DDE_TERMINATE: PostMessage(client, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(window), 0); return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
  }
}

}  // namespace

HWND StartProgramManager() {
  const char* setting = std::getenv("VYR_PROGMAN");
  if (setting != nullptr && std::strcmp(setting, "off") == 0) return nullptr;
  Groups() = std::make_unique<ProgramGroups>(IsNewShell());
  WNDCLASS programManager{};
  programManager.lpfnWndProc = ProgramManagerProc;
  programManager.lpszClassName = kClassName;
  RegisterClass(&programManager);
  // Never shown: it has no window of its own to show here, and a hidden top-level window
  // still hears what is sent to every one.
  return CreateWindow(kClassName, "Program Manager", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                      CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace progman
