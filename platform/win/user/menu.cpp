/*
 * Keeps the menus in a table by handle and runs choices from them. LoadMenu builds a tree of menus
 * from a resource, one table entry for each popup, and the item functions look handles up there
 * each time. A choice is made by ChooseMenuItem from a path of texts, or by OpenMenuByMnemonic
 * from the keyboard. Both send WM_INITMENU, then WM_INITMENUPOPUP for a popup they open, so that
 * the window can update its items, and only then read the items and post WM_COMMAND.
 */
#include "platform/win/user/menu.h"

#include <map>
#include <memory>

#include "platform/win/kernel/ansi.h"
#include "platform/win/kernel/text_copy.h"
#include "platform/win/user/display_host.h"
#include "platform/win/user/keyboard.h"
#include "platform/win/user/user_host.h"
#include "platform/win/user/message_queue.h"
#include "platform/win/user/window_store.h"

namespace win {
namespace {

// Held through a unique_ptr, so a Menu keeps its address while other menus are added to the table
// or removed.
struct Menu {
  std::vector<MenuItemInfo> items;
};

std::map<std::uintptr_t, std::unique_ptr<Menu>>& Menus() {
  static std::map<std::uintptr_t, std::unique_ptr<Menu>> menus;
  return menus;
}

// Only goes up, so the handle of a destroyed menu is not given out again and simply finds nothing.
std::uintptr_t nextMenu = 0x1000;

Menu* FindMenu(HMENU menu) {
  auto& menus = Menus();
  const auto it = menus.find(reinterpret_cast<std::uintptr_t>(menu));
  return it == menus.end() ? nullptr : it->second.get();
}

HMENU NewMenu() {
  const HMENU handle = reinterpret_cast<HMENU>(nextMenu++);
  Menus().emplace(reinterpret_cast<std::uintptr_t>(handle), std::make_unique<Menu>());
  return handle;
}

// An item without text is a separator, one with popup items becomes a submenu, built first so that
// its handle can be stored in the parent. Each call makes new menus, so a change to one copy does
// not show in another.
HMENU BuildMenu(std::span<const MenuItemTemplate> items) {
  const HMENU menu = NewMenu();
  for (const MenuItemTemplate& item : items) {
    if (!item.text) {
      AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    } else if (!item.popup.empty()) {
      AppendMenu(menu, MF_POPUP | item.flags, reinterpret_cast<std::uintptr_t>(BuildMenu(item.popup)), item.text);
    } else {
      AppendMenu(menu, MF_STRING | item.flags, item.id, item.text);
    }
  }
  return menu;
}

// The item and the menu that holds it (searched through popups for MF_BYCOMMAND).
MenuItemInfo* FindItem(HMENU menu, UINT item, UINT flags, HMENU* holder = nullptr) {
  // By position only this menu counts. By command the search goes depth first and the first match
  // wins; popups and separators are never matched by id. The pointer leads into the menu's vector,
  // so it must not be kept across an AppendMenu to that menu.
  Menu* m = FindMenu(menu);
  if (!m) return nullptr;
  if (flags & MF_BYPOSITION) {
    if (item >= m->items.size()) return nullptr;
    if (holder) *holder = menu;
    return &m->items[item];
  }
  for (MenuItemInfo& entry : m->items) {
    if (entry.popup) {
      if (MenuItemInfo* inner = FindItem(entry.popup, item, flags, holder)) return inner;
    } else if (!(entry.flags & MF_SEPARATOR) && entry.id == item) {
      if (holder) *holder = menu;
      return &entry;
    }
  }
  return nullptr;
}

bool Selectable(const MenuItemInfo& item) { return !(item.flags & MF_SEPARATOR); }
bool Enabled(const MenuItemInfo& item) { return !(item.flags & (MF_GRAYED | MF_DISABLED)); }

void NotifyMenu(HWND window) {
  if (DisplayHost* host = CurrentDisplayHost()) host->WindowChanged(window, WindowChange::Menu);
}

// The window's handler runs first, so the host is told of the menu with the items as the handler
// left them.
void OpenPopup(HWND window, HMENU popup, int index) {
  SendMessage(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELONG(static_cast<WORD>(index), 0));
  NotifyMenu(window);
}

}  // namespace

std::vector<MenuItemInfo> MenuItems(HMENU menu) {
  Menu* m = FindMenu(menu);
  return m ? m->items : std::vector<MenuItemInfo>();
}

// The text as a script names it: up to the tab, single ampersands dropped and double ones made
// one. "&Save &&Go\tCtrl+S" becomes "Save &Go".
std::string MenuItemScriptText(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size() && text[i] != '\t'; ++i) {
    if (text[i] == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&') out += '&';
      if (i + 1 < text.size() && text[i + 1] == '&') ++i;
      continue;
    }
    out += text[i];
  }
  return out;
}

// Follows the path one menu level at a time: {"File", "Save"} opens the File popup, then posts
// Save's command. found stays unset when a text matches nothing, when the path stops at a popup,
// or when it goes on past a plain item.
MenuChoice ChooseMenuItem(HWND window, const std::vector<std::string>& path) {
  MenuChoice choice;
  HMENU menu = GetMenu(window);
  if (!menu || path.empty()) return choice;
  SendMessage(window, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
  for (size_t level = 0; level < path.size(); ++level) {
    // A copy, so that found can still be used after the window's handler has changed the menu in
    // OpenPopup.
    const std::vector<MenuItemInfo> items = MenuItems(menu);
    const MenuItemInfo* found = nullptr;
    int index = 0;
    for (size_t i = 0; i < items.size(); ++i) {
      if (Selectable(items[i]) && MenuItemScriptText(items[i].text) == path[level]) {
        found = &items[i];
        index = static_cast<int>(i);
        break;
      }
    }
    if (!found) return choice;
    const bool last = level + 1 == path.size();
    if (found->popup) {
      if (last) return choice;
      if (!Enabled(*found)) {
        // A greyed popup counts as found, but it is not opened and nothing is posted.
        choice.found = true;
        return choice;
      }
      OpenPopup(window, found->popup, index);
      menu = found->popup;
      continue;
    }
    if (!last) return choice;
    // The item's state as the popup's opening left it.
    const UINT state = GetMenuState(menu, static_cast<UINT>(index), MF_BYPOSITION);
    choice.found = true;
    choice.id = found->id;
    choice.enabled = !(state & (MF_GRAYED | MF_DISABLED));
    // Posted, so the command runs from the message loop after this function has returned.
    if (choice.enabled) PostMessage(window, WM_COMMAND, found->id, 0);
  }
  NotifyMenu(window);
  return choice;
}

// The platform's menu loop for the keyboard: kept: the mnemonics of popups and items,
// Up and Down through the items, Left and Right to the neighbouring popup, Enter and Esc;
// left out: the mouse and nested popups.
void OpenMenuByMnemonic(HWND window, char letter) {
  const HMENU bar = GetMenu(window);
  const std::vector<MenuItemInfo> top = MenuItems(bar);
  const char wanted = static_cast<char>(AnsiLowerChar(static_cast<BYTE>(letter)));
  int popupIndex = -1;
  for (size_t i = 0; i < top.size(); ++i) {
    if (top[i].popup && MnemonicOf(top[i].text) == wanted) popupIndex = static_cast<int>(i);
  }
  // No popup answers to the letter: a beep, and the window gets no WM_INITMENU.
  if (popupIndex < 0) {
    MessageBeep(0);
    return;
  }
  SendMessage(window, WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
  HMENU popup = top[static_cast<size_t>(popupIndex)].popup;
  OpenPopup(window, popup, popupIndex);
  int highlight = -1;
  // True means that the menu is done. That includes a greyed item, which closes it without a
  // command. A separator, a nested popup or an index out of range, such as -1 for no highlight,
  // leaves it open.
  auto choose = [&](int index) -> bool {
    const std::vector<MenuItemInfo> items = MenuItems(popup);
    if (index < 0 || static_cast<size_t>(index) >= items.size()) return false;
    const MenuItemInfo& item = items[static_cast<size_t>(index)];
    if (!Selectable(item) || item.popup) return false;
    if (Enabled(item)) PostMessage(window, WM_COMMAND, item.id, 0);
    return true;
  };
  auto step = [&](int direction) {
    const std::vector<MenuItemInfo> items = MenuItems(popup);
    const int count = static_cast<int>(items.size());
    for (int n = 0; n < count; ++n) {
      // Wraps round at both ends. From no highlight (-1), Down gives 0 and Up gives count - 1,
      // since -1 is first taken as 0. Separators are passed over; greyed items are not.
      highlight = ((highlight < 0 && direction < 0 ? 0 : highlight) + direction + count) % count;
      if (Selectable(items[static_cast<size_t>(highlight)])) return;
    }
  };
  MSG message;
  for (;;) {
    if (!GetMessage(&message, nullptr, 0, 0)) {
      // GetMessage has taken the quit message out of the queue; it is posted again so that the
      // outer message loop ends too.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) {
      const UINT key = static_cast<UINT>(message.wParam);
      if (key == VK_ESCAPE) return;
      if (key == VK_DOWN || key == VK_UP) {
        step(key == VK_DOWN ? 1 : -1);
        continue;
      }
      if (key == VK_LEFT || key == VK_RIGHT) {
        const int count = static_cast<int>(top.size());
        // Goes round the bar, past entries without a popup. Where there is only one popup, it
        // comes back to that one and opens it again.
        for (int n = 0; n < count; ++n) {
          popupIndex = (popupIndex + (key == VK_RIGHT ? 1 : -1) + count) % count;
          if (top[static_cast<size_t>(popupIndex)].popup) break;
        }
        popup = top[static_cast<size_t>(popupIndex)].popup;
        highlight = -1;
        OpenPopup(window, popup, popupIndex);
        continue;
      }
      if (key == VK_RETURN) {
        if (choose(highlight)) return;
        continue;
      }
      // Turns other keys into the character messages that the mnemonics below are matched against.
      // Key messages are not dispatched, so the window sees none of them while the menu is open.
      TranslateMessage(&message);
      continue;
    }
    if (message.message == WM_CHAR || message.message == WM_SYSCHAR) {
      const char ch = static_cast<char>(AnsiLowerChar(static_cast<BYTE>(message.wParam)));
      const std::vector<MenuItemInfo> items = MenuItems(popup);
      for (size_t i = 0; i < items.size(); ++i) {
        // An item that choose refuses does not end the search; a later one with the same mnemonic
        // can still be taken.
        if (Selectable(items[i]) && MnemonicOf(items[i].text) == ch && choose(static_cast<int>(i))) return;
      }
      continue;
    }
    if (message.message == WM_KEYUP || message.message == WM_SYSKEYUP) continue;
    // Everything else, painting for one, goes on as usual behind the open menu.
    DispatchMessage(&message);
  }
}

}  // namespace win

using win::FindMenu;

HMENU LoadMenu(HINSTANCE, LPCSTR name) {
  // A name that is a string becomes 0, since the table is searched by number only.
  const UINT id = IS_INTRESOURCE(name) ? RESOURCE_ID(name) : 0;
  for (const win::MenuResource& resource : win::ModuleMenuTable()) {
    if (resource.id == id) return win::BuildMenu(resource.items);
  }
  return nullptr;
}

HMENU CreateMenu() { return win::NewMenu(); }

BOOL AppendMenu(HMENU menu, UINT flags, std::uintptr_t idOrPopup, LPCSTR text) {
  win::Menu* m = FindMenu(menu);
  if (!m) return FALSE;
  // MF_BYPOSITION says how to find an item and is no state of one, so it is not stored with the
  // flags.
  win::MenuItemInfo item{text ? text : "", 0, flags & ~MF_BYPOSITION, nullptr};
  if (flags & MF_POPUP) {
    item.popup = reinterpret_cast<HMENU>(idOrPopup);
  } else {
    item.id = static_cast<UINT>(idOrPopup);
  }
  m->items.push_back(item);
  return TRUE;
}

// Destroys the popups below the menu too, so their handles end with the parent's. An unknown
// handle, including one already destroyed, gives FALSE.
BOOL DestroyMenu(HMENU menu) {
  win::Menu* m = FindMenu(menu);
  if (!m) return FALSE;
  // Loops over a copy, so the walk does not depend on the table while the inner calls erase from
  // it.
  for (const win::MenuItemInfo& item : std::vector<win::MenuItemInfo>(m->items)) {
    if (item.popup) DestroyMenu(item.popup);
  }
  win::Menus().erase(reinterpret_cast<std::uintptr_t>(menu));
  return TRUE;
}

HMENU GetMenu(HWND window) {
  const win::WindowInfo* info = win::GetWindowInfo(window);
  // A child window has no menu bar, so whatever its menu field holds is not returned.
  return info && info->kind != win::WindowKind::Child ? info->menu : nullptr;
}

HMENU GetSubMenu(HMENU menu, int position) {
  win::Menu* m = FindMenu(menu);
  if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return nullptr;
  return m->items[static_cast<size_t>(position)].popup;
}

int GetMenuItemCount(HMENU menu) {
  win::Menu* m = FindMenu(menu);
  return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  win::Menu* m = FindMenu(menu);
  if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return static_cast<UINT>(-1);
  const win::MenuItemInfo& item = m->items[static_cast<size_t>(position)];
  // A popup has no command id and gives the same -1 as a bad position; a separator gives the id it
  // was appended with, 0 from BuildMenu.
  return item.popup ? static_cast<UINT>(-1) : item.id;
}

// The flags as AppendMenu and EnableMenuItem left them. The -1 for a missing item has every bit
// set, so compare with it before testing single flags.
UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  const win::MenuItemInfo* entry = win::FindItem(menu, item, flags);
  return entry ? entry->flags : static_cast<UINT>(-1);
}

int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags) {
  const win::MenuItemInfo* entry = win::FindItem(menu, item, flags);
  if (!entry) return 0;
  return static_cast<int>(win::CopyToBuffer(entry->text, buffer, static_cast<size_t>(size > 0 ? size : 0)));
}

// enable carries two things: MF_BYPOSITION tells FindItem how to read item, and the grey and
// disabled bits are the new state. MF_BYPOSITION | MF_GRAYED with item 2 greys the third entry and
// returns 0 if it was enabled before.
UINT EnableMenuItem(HMENU menu, UINT item, UINT enable) {
  win::MenuItemInfo* entry = win::FindItem(menu, item, enable);
  if (!entry) return static_cast<UINT>(-1);
  const UINT previous = entry->flags & (MF_GRAYED | MF_DISABLED);
  entry->flags = (entry->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return previous;
}
