/*
 * Holds the one installed display host, null for none, and sends a window its menu messages when
 * the host is about to open a menu.
 */
#include "platform/win/user/display_host.h"

#include "platform/win/user/menu.h"
#include "platform/win/user/message_queue.h"

namespace win {
namespace {

DisplayHost* currentHost = nullptr;

}  // namespace

DisplayHost* SetDisplayHost(DisplayHost* host) {
  DisplayHost* previous = currentHost;
  currentHost = host;
  return previous;
}

DisplayHost* CurrentDisplayHost() { return currentHost; }

void HostMenuOpening(HWND window, HMENU popup, int index) {
  // A disabled window, such as the owner of a modal dialog, gets neither message.
  if (!IsWindow(window) || !IsWindowEnabled(window)) return;
  SendMessage(window, WM_INITMENU, reinterpret_cast<WPARAM>(GetMenu(window)), 0);
  SendMessage(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELONG(static_cast<WORD>(index), 0));
}

}  // namespace win
