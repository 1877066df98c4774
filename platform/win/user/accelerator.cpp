/*
 * Turns a key message into the menu command bound to it. LoadAccelerators hands out a pointer to
 * one of the program's own tables as the handle, and TranslateAccelerator casts it back and tries
 * the entries in order. The first entry that matches decides the result, after the window's menu
 * has had a chance to update itself.
 */
#include "platform/win/user/accelerator.h"

#include "platform/win/kernel/ansi.h"
#include "platform/win/user/driver.h"
#include "platform/win/user/keyboard.h"
#include "platform/win/user/menu.h"

namespace {

// Modifiers must agree exactly for a virtual key: an entry with FCONTROL alone takes Ctrl+S but
// not Ctrl+Shift+S. A character entry compares only the character, since Shift is already part of
// it.
bool Matches(const win::AcceleratorEntry& entry, const MSG& message) {
  const win::KeyModifiers mods = win::ModifiersOfKeyLParam(message.lParam);
  if (entry.flags & FVIRTKEY) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
    return message.wParam == entry.key && mods.shift == ((entry.flags & FSHIFT) != 0) &&
           mods.control == ((entry.flags & FCONTROL) != 0) && mods.alt == ((entry.flags & FALT) != 0);
  }
  return (message.message == WM_CHAR || message.message == WM_SYSCHAR) && message.wParam == entry.key;
}

// Finds the popup of the menu bar that holds `command`, and its position.
HMENU PopupHolding(HMENU bar, UINT command, int* position) {
  const int count = GetMenuItemCount(bar);
  for (int i = 0; i < count; ++i) {
    const HMENU popup = GetSubMenu(bar, i);
    if (popup && GetMenuState(popup, command, MF_BYCOMMAND) != static_cast<UINT>(-1)) {
      *position = i;
      return popup;
    }
  }
  return nullptr;
}

}  // namespace

HACCEL LoadAccelerators(HINSTANCE, LPCSTR name) {
  // A name given as a string rather than a number looks for id 0.
  const UINT id = IS_INTRESOURCE(name) ? RESOURCE_ID(name) : 0;
  for (const win::AcceleratorResource& table : win::ModuleAcceleratorTable()) {
    if (table.id == id) return reinterpret_cast<HACCEL>(const_cast<win::AcceleratorResource*>(&table));
  }
  return nullptr;
}

int TranslateAccelerator(HWND window, HACCEL table, MSG* message) {
  if (!table || !message || !IsWindow(window)) return 0;
  const auto* resource = reinterpret_cast<const win::AcceleratorResource*>(table);
  for (const win::AcceleratorEntry& entry : resource->entries) {
    if (!Matches(entry, *message)) continue;
    if (const HMENU bar = GetMenu(window)) {
      int position = 0;
      if (const HMENU popup = PopupHolding(bar, entry.command, &position)) {
        SendMessage(window, WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
        SendMessage(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup),
                    MAKELONG(static_cast<WORD>(position), 0));
        // The state is read only after both messages, because their handlers may grey or enable
        // the item. A disabled item still returns 1, so the key counts as used.
        if (GetMenuState(popup, entry.command, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) return 1;
      }
    }
    SendMessage(window, WM_COMMAND, MAKELONG(entry.command, 1), 0);
    if (win::DispatchDepth() == 0) win::CurrentDriver().CommandReturned();
    return 1;
  }
  return 0;
}
