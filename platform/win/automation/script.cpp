/*
 * Splits a script line at its first space into a verb and an argument, checks that it fits the
 * active window, then carries it out. Keys, characters and clicks are posted, so their handlers
 * run when the program next takes messages, not inside the call. Execute gives true for a line
 * that ends the wait and false for resize and shot, which leave it going. A line that does not fit
 * throws a Misfit through Refuse, which ExecuteScriptLine catches to end the program.
 */
#include "platform/win/automation/script.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <vector>

#include "platform/win/automation/automation.h"
#include "platform/win/user/commdlg.h"
#include "platform/win/user/controls.h"
#include "platform/win/user/display_host.h"
#include "platform/win/user/keyboard.h"
#include "platform/win/user/menu.h"
#include "platform/win/user/message_queue.h"
#include "platform/win/user/shell.h"

namespace win::automation {
namespace {

// A line that does not fit the active window.
struct Misfit {
  std::string why;
};

[[noreturn]] void Refuse(std::string why) { throw Misfit{std::move(why)}; }

HWND ActiveWindow() {
  const HWND active = GetActiveWindow();
  if (!active) Refuse("no active window");
  return active;
}

// The window must be one GetWindowInfo knows: its answer is used without a null check.
WindowKind KindOf(HWND window) { return GetWindowInfo(window)->kind; }

HWND ActiveDialog() {
  const HWND active = ActiveWindow();
  if (!IsDialogKind(KindOf(active))) Refuse("the active window is not a dialog");
  return active;
}

// Takes the whole text or fails: "0x1F" gives 31, while "12a", "+5", " 5" and a number too large
// for long give false. After false, value may still have changed ("12a" stores 12).
bool ParseNumber(std::string_view text, long* value) {
  if (text.empty()) return false;
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value, base);
  return error == std::errc() && end == text.data() + text.size();
}

// The button names of message boxes (and of dialogs, for the same ids).
int ButtonId(const std::string& name) {
  static constexpr std::pair<const char*, int> kNames[] = {
      {"ok", IDOK},       {"cancel", IDCANCEL}, {"yes", IDYES},      {"no", IDNO},
      {"retry", IDRETRY}, {"abort", IDABORT},   {"ignore", IDIGNORE}};
  for (const auto& [n, id] : kNames) {
    if (name == n) return id;
  }
  // Names match in lower case only; anything else must be a number, so "1" and "ok" both give
  // IDOK.
  long number = 0;
  if (!ParseNumber(name, &number)) Refuse("not a button: " + name);
  return static_cast<int>(number);
}

// The state is checked when the line is carried out, before the caller posts its click.
HWND UsableButton(HWND dialog, int id) {
  const HWND button = GetDlgItem(dialog, id);
  if (!button || ControlKindOf(button) != ControlKind::Button || !IsWindowVisible(button)) {
    Refuse("no button " + std::to_string(id));
  }
  if (!IsWindowEnabled(button)) Refuse("button " + std::to_string(id) + " is disabled");
  return button;
}

struct Key {
  UINT key;
  KeyModifiers mods;
};

Key ParseKey(std::string_view text) {
  Key key{0, {}};
  // Prefixes may come in any order: "Ctrl+Shift+a" sets control and shift and leaves "a".
  for (;;) {
    if (text.starts_with("Ctrl+")) {
      key.mods.control = true;
      text.remove_prefix(5);
    } else if (text.starts_with("Alt+")) {
      key.mods.alt = true;
      text.remove_prefix(4);
    } else if (text.starts_with("Shift+")) {
      key.mods.shift = true;
      text.remove_prefix(6);
    } else {
      break;
    }
  }
  static constexpr std::pair<const char*, UINT> kNamed[] = {
      {"Enter", VK_RETURN}, {"Esc", VK_ESCAPE}, {"Tab", VK_TAB},       {"F1", VK_F1},         {"F4", VK_F4},
      {"Up", VK_UP},        {"Down", VK_DOWN},  {"Left", VK_LEFT},     {"Right", VK_RIGHT},   {"Space", VK_SPACE},
      {"Home", VK_HOME},    {"End", VK_END},    {"Delete", VK_DELETE}, {"Backspace", VK_BACK}};
  for (const auto& [name, vk] : kNamed) {
    if (text == name) key.key = vk;
  }
  // A letter's key code is its capital's ASCII code, so 'a' (97) becomes 65, the same as 'A'. A
  // capital does not imply Shift.
  if (!key.key && text.size() == 1) {
    const char c = text[0];
    if (c >= 'a' && c <= 'z') key.key = static_cast<UINT>(c - 32);
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) key.key = static_cast<UINT>(c);
  }
  // Zero means no key was found, which also covers a bare "Ctrl+".
  if (!key.key) Refuse("unknown key");
  return key;
}

void PostKey(HWND active, const Key& key) {
  // The focus counts only inside the active window; otherwise the window itself gets the key.
  HWND target = GetFocus();
  if (!target || TopLevelOf(target) != active) target = active;
  const LPARAM lParam = KeyLParam(key.mods);
  PostMessage(target, key.mods.alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key.key, lParam);
  // Bit 31 of lParam marks the key as being released.
  PostMessage(target, key.mods.alt ? WM_SYSKEYUP : WM_KEYUP, key.key, lParam | (LPARAM{1} << 31));
}

// The top-level window a script's drop lands on: the active window's first owner that is
// an ordinary window.
HWND MainWindowOf(HWND window) {
  while (window && KindOf(window) != WindowKind::TopLevel) window = GetWindowInfo(window)->owner;
  return window;
}

// The name becomes a single file name in the shot folder: a slash would lead to another folder,
// and a NUL would cut the path short.
bool SafeShotName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

bool Execute(const std::string& verb, const std::string& arg) {
  if (verb == "menu") {
    const HWND active = ActiveWindow();
    if (KindOf(active) != WindowKind::TopLevel || !GetMenu(active)) Refuse("the active window has no menu");
    std::vector<std::string> path;
    // "File>Open" gives "File" and "Open". Spaces are kept, and an empty argument gives one empty
    // name.
    for (size_t start = 0;;) {
      const size_t end = arg.find('>', start);
      path.push_back(arg.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    const MenuChoice choice = ChooseMenuItem(active, path);
    if (!choice.found) Refuse("no such menu item");
    // A disabled item is no misfit: the journal records it as disabled and the wait still ends.
    Journal({"menu", arg, choice.enabled ? "enabled" : "disabled"});
    return true;
  }
  if (verb == "key") {
    PostKey(ActiveWindow(), ParseKey(arg));
    return true;
  }
  if (verb == "type") {
    const HWND focus = GetFocus();
    if (!focus || TopLevelOf(focus) != ActiveWindow()) Refuse("no focused control");
    // The cast to BYTE keeps characters above 127 from being sign-extended: 0xE4 arrives as 228,
    // not as a huge value.
    for (const char c : arg) PostMessage(focus, WM_CHAR, static_cast<BYTE>(c), 1);
    return true;
  }
  if (verb == "text") {
    const HWND dialog = ActiveDialog();
    const size_t space = arg.find(' ');
    long id = 0;
    if (!ParseNumber(arg.substr(0, space), &id)) Refuse("not a control id");
    const HWND control = GetDlgItem(dialog, static_cast<int>(id));
    if (!control) Refuse("no control " + std::to_string(id));
    // Only the first space separates, so "100 two words" puts "two words" into control 100, and
    // "100" alone empties it.
    const std::string text = space == std::string::npos ? std::string() : arg.substr(space + 1);
    if (ControlKindOf(control) == ControlKind::Edit) {
      ReplaceEditTextAsTyping(control, text);
    } else {
      SetWindowText(control, text.c_str());
    }
    return true;
  }
  if (verb == "press") {
    const HWND dialog = ActiveDialog();
    // Posting lets this line return before the button's handler runs; a handler that opens a modal
    // dialog would otherwise hold up the script here.
    PostMessage(UsableButton(dialog, ButtonId(arg)), BM_CLICK, 0, 0);
    return true;
  }
  if (verb == "open" || verb == "save") {
    const HWND dialog = ActiveWindow();
    // The kind is tested first, so IsSaveFileDialog is asked only about file dialogs.
    if (KindOf(dialog) != WindowKind::FileDialog || IsSaveFileDialog(dialog) != (verb == "save")) {
      Refuse(verb == "save" ? "the active window is not a save-as dialog" : "the active window is not an open dialog");
    }
    ReplaceEditTextAsTyping(GetDlgItem(dialog, edt1), arg);
    PostMessage(UsableButton(dialog, IDOK), BM_CLICK, 0, 0);
    return true;
  }
  if (verb == "cancel") {
    const HWND dialog = ActiveDialog();
    const HWND cancel = GetDlgItem(dialog, IDCANCEL);
    // An existing Cancel button must be usable. Without one, a Yes/No box is refused because it
    // has no OK, while a box with only OK goes on to the last branch.
    if (cancel) {
      PostMessage(UsableButton(dialog, IDCANCEL), BM_CLICK, 0, 0);
    } else if (KindOf(dialog) == WindowKind::MessageBox && !GetDlgItem(dialog, IDOK)) {
      Refuse("the message box has no Cancel");
    } else if (KindOf(dialog) == WindowKind::MessageBox && (GetDlgItem(dialog, IDYES) || GetDlgItem(dialog, IDRETRY))) {
      Refuse("the message box has no Cancel");
    } else {
      // Sends the dialog the command a Cancel button would have sent, with no control handle since
      // there is no such button.
      PostMessage(dialog, WM_COMMAND, MAKELONG(IDCANCEL, BN_CLICKED), 0);
    }
    return true;
  }
  if (verb == "help") {
    const HWND dialog = ActiveWindow();
    if (KindOf(dialog) != WindowKind::FileDialog) Refuse("the active window is not a file dialog");
    PostMessage(UsableButton(dialog, pshHelp), BM_CLICK, 0, 0);
    return true;
  }
  if (verb == "close") {
    PostMessage(ActiveWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
    return true;
  }
  if (verb == "drop") {
    const HWND main = MainWindowOf(ActiveWindow());
    if (!main) Refuse("no main window");
    if (arg.empty()) Refuse("no file to drop");
    DropFiles(main, {arg});
    return true;
  }
  if (verb == "resize") {
    const HWND active = ActiveWindow();
    const size_t space = arg.find(' ');
    long width = 0;
    long height = 0;
    // Each side must be from 1 to 16384. The second number takes all the remaining text, so a
    // second space between the two is refused.
    if (space == std::string::npos || !ParseNumber(arg.substr(0, space), &width) ||
        !ParseNumber(arg.substr(space + 1), &height) || width <= 0 || height <= 0 || width > 16384 || height > 16384) {
      Refuse("not a size");
    }
    const WindowInfo* info = GetWindowInfo(active);
    const RECT r = info->rect;
    // The script gives the client size, but MoveWindow takes the outer one. With an outer width of
    // 400 and a client width of 392, the frame is 8, so a width of 640 becomes 648.
    const LONG frameWidth = (r.right - r.left) - (info->client.right - info->client.left);
    const LONG frameHeight = (r.bottom - r.top) - (info->client.bottom - info->client.top);
    MoveWindow(active, r.left, r.top, static_cast<int>(width + frameWidth), static_cast<int>(height + frameHeight),
               TRUE);
    return false;
  }
  if (verb == "shot") {
    const HWND active = ActiveWindow();
    if (!SafeShotName(arg)) Refuse("not a picture name");
    DisplayHost* host = CurrentDisplayHost();
    // Without a folder or a host no picture is written and the line still succeeds, though its
    // name has been checked.
    if (!ShotFolder().empty() && host && !host->Shot(active, ShotFolder() + "/" + arg + ".png")) {
      Refuse("the picture could not be written");
    }
    return false;
  }
  Refuse("unknown action");
}

}  // namespace

bool ExecuteScriptLine(const std::string& line) {
  const size_t space = line.find(' ');
  const std::string verb = line.substr(0, space);
  const std::string arg = space == std::string::npos ? std::string() : line.substr(space + 1);
  try {
    return Execute(verb, arg);
  } catch (const Misfit& misfit) {
    // No value follows, so EndByScript must not return; it gets the whole line along with the
    // reason.
    EndByScript({"script-error", line, misfit.why});
  }
}

}  // namespace win::automation
