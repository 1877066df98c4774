// Menus: menu bars and popups from menu resources, their items' states, and the keyboard's
// way into a menu bar (Alt and a letter).
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/win/user/window.h"

constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;

namespace win {

// One item of a menu resource: a command, a separator or a popup with its own items.
struct MenuItemTemplate {
  const char* text;  // null for a separator
  UINT id = 0;
  UINT flags = 0;
  std::span<const MenuItemTemplate> popup = {};
};

struct MenuResource {
  UINT id;
  std::span<const MenuItemTemplate> items;
};

// The program's menu resources. A program that loads menus defines it.
std::span<const MenuResource> ModuleMenuTable();

struct MenuItemInfo {
  std::string text;
  UINT id;
  UINT flags;
  HMENU popup;
};

// The items of a menu, in order.
std::vector<MenuItemInfo> MenuItems(HMENU menu);
// An item's text as a script names it: '&' removed, anything from a tab on left out.
std::string MenuItemScriptText(const std::string& text);

struct MenuChoice {
  bool found = false;
  bool enabled = false;
  UINT id = 0;
};
// Chooses the item named by its texts ("File>Compact...") in a window's menu bar as a
// person would: the window gets WM_INITMENU and WM_INITMENUPOPUP for each popup on the
// way, then, when the item is enabled, WM_COMMAND is posted.
MenuChoice ChooseMenuItem(HWND window, const std::vector<std::string>& path);
// The keyboard's way into the menu bar: opens the popup whose mnemonic is `letter` and
// runs the menu's own loop until an item is chosen or the menu is left.
void OpenMenuByMnemonic(HWND window, char letter);

}  // namespace win

// Stands for LoadMenu: a menu bar from the program's menu resources.
HMENU LoadMenu(HINSTANCE instance, LPCSTR name);
HMENU CreateMenu();
// Stands for AppendMenu: strings, separators and popups.
BOOL AppendMenu(HMENU menu, UINT flags, std::uintptr_t idOrPopup, LPCSTR text);
BOOL DestroyMenu(HMENU menu);
HMENU GetMenu(HWND window);
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position);
// Stands for GetMenuState: the item's flags, or (UINT)-1 when there is no such item.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags);
// Stands for EnableMenuItem: gives the previous state (MF_ENABLED, MF_GRAYED,
// MF_DISABLED), or (UINT)-1 when there is no such item.
UINT EnableMenuItem(HMENU menu, UINT item, UINT enable);
