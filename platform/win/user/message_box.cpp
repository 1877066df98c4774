#include "platform/win/user/message_box.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win/user/controls.h"
#include "platform/win/user/dialog.h"
#include "platform/win/user/display_host.h"
#include "platform/win/user/driver.h"
#include "platform/win/user/icon.h"

namespace win {
namespace {

struct ButtonSet {
  UINT type;
  const char* name;
  std::vector<std::pair<int, const char*>> buttons;
};

const std::vector<ButtonSet>& ButtonSets() {
  static const std::vector<ButtonSet> sets = {
      {MB_OK, "ok", {{IDOK, "OK"}}},
      {MB_OKCANCEL, "okcancel", {{IDOK, "OK"}, {IDCANCEL, "Cancel"}}},
      {MB_ABORTRETRYIGNORE, "abortretryignore", {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}}},
      {MB_YESNOCANCEL, "yesnocancel", {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}}},
      {MB_YESNO, "yesno", {{IDYES, "&Yes"}, {IDNO, "&No"}}},
      {MB_RETRYCANCEL, "retrycancel", {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}}},
  };
  return sets;
}

const ButtonSet& SetOf(UINT type) {
  for (const ButtonSet& set : ButtonSets()) {
    if (set.type == (type & MB_TYPEMASK)) return set;
  }
  return ButtonSets().front();
}

LPCSTR SystemIconName(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return IDI_ASTERISK;
    default: return nullptr;
  }
}

// Esc and Close: Cancel where the box has one; a box with OK alone takes them as OK.
BOOL BoxProc(HWND box, UINT message, WPARAM wParam, LPARAM) {
  if (message != WM_COMMAND) return message == WM_INITDIALOG;
  const int id = LOWORD(static_cast<DWORD>(wParam));
  const HWND button = GetDlgItem(box, id);
  if (button) {
    EndDialog(box, id);
  } else if (id == IDCANCEL && (static_cast<UINT>(GetWindowLongPtr(box, DWL_USER)) & MB_TYPEMASK) == MB_OK) {
    EndDialog(box, IDOK);
  }
  return TRUE;
}

class ScreenHost final : public UserHost {
 public:
  int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) override {
    return ShowMessageBox(owner, text, caption, type);
  }
  void MessageBeep(UINT type) override {
    if (DisplayHost* host = CurrentDisplayHost()) host->Beep(type);
  }
  void SetWaitCursor(bool on) override { SetCursor(LoadCursor(nullptr, on ? IDC_WAIT : IDC_ARROW)); }
};

// The journal's name of a box's icon.
std::string MessageBoxIconName(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return "stop";
    case MB_ICONQUESTION: return "question";
    case MB_ICONEXCLAMATION: return "exclamation";
    case MB_ICONASTERISK: return "information";
    default: return "none";
  }
}

}  // namespace

// Stands for the platform's message box: kept: the caption ("Error" for none), the icons,
// the button sets and the default button, the text broken at its line ends and wrapped,
// the box sized to its text and centred over its owner, modal to the owner (the active
// window when none is given), the arrow cursor while it is up; left out: the system-modal
// kind and the sounds.
int ShowMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  const std::string message = text ? text : "";
  const std::string title = caption ? caption : "Error";
  const ButtonSet& set = SetOf(type);
  if (!owner) owner = GetActiveWindow();
  CurrentDriver().Event({"box", title, message, MessageBoxIconName(type), set.name});

  DisplayHost* host = CurrentDisplayHost();
  const SIZE base = host ? host->DialogBaseUnits() : SIZE{6, 13};
  const SIZE screen = host ? host->ScreenSize() : SIZE{640, 480};
  const LPCSTR iconName = SystemIconName(type);
  const int margin = base.cx * 2;
  const int iconSize = GetSystemMetrics(SM_CXICON);
  const int buttonWidth = base.cx * 10;
  const int buttonHeight = (base.cy * 14 + 4) / 8;
  const int gap = base.cx;
  const int wrap = screen.cx * 5 / 8;
  const SIZE textSize =
      host ? host->TextExtent(message, wrap)
           : SIZE{static_cast<LONG>(std::min<size_t>(message.size(), 60) * static_cast<size_t>(base.cx)), base.cy};
  const int textLeft = margin + (iconName ? iconSize + margin : 0);
  const int count = static_cast<int>(set.buttons.size());
  const int buttonsWidth = count * buttonWidth + (count - 1) * gap;
  const int contentHeight = std::max<int>(textSize.cy, iconName ? iconSize : 0);
  const SIZE client{std::max<LONG>(textLeft + textSize.cx + margin, buttonsWidth + 2 * margin),
                    margin + contentHeight + margin + buttonHeight + margin};

  const HWND box = CreateDialogWindow(owner, title.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, client,
                                      WindowKind::MessageBox, BoxProc, static_cast<LPARAM>(type));
  if (!box) return 0;
  if (iconName) {
    const HWND icon = CreateWindow("STATIC", "", WS_CHILD | WS_VISIBLE | SS_ICON, margin, margin, iconSize, iconSize,
                                   box, reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(0xFFFF)), nullptr, nullptr);
    SendMessage(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIcon(nullptr, iconName)), 0);
  }
  const int textTop = margin + (contentHeight - textSize.cy) / 2;
  CreateWindow("STATIC", message.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, textLeft, textTop, textSize.cx,
               textSize.cy, box, reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(0xFFFE)), nullptr, nullptr);
  const int defaultIndex = std::min(count - 1, static_cast<int>((type & MB_DEFMASK) >> 8));
  int x = (client.cx - buttonsWidth) / 2;
  const int y = client.cy - margin - buttonHeight;
  HWND defaultButton = nullptr;
  for (int i = 0; i < count; ++i) {
    const auto& [id, label] = set.buttons[static_cast<size_t>(i)];
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    const HWND button = CreateWindow("BUTTON", label, style, x, y, buttonWidth, buttonHeight, box,
                                     reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
    if (i == defaultIndex) defaultButton = button;
    x += buttonWidth + gap;
  }
  SendMessage(box, DM_SETDEFID, static_cast<WPARAM>(set.buttons[static_cast<size_t>(defaultIndex)].first), 0);
  SetFocus(defaultButton);
  // A box waits for a person: it shows the arrow, and a wait cursor of the work that
  // showed it comes back once it is answered.
  const HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_ARROW));
  const int answer = RunModalLoop(box);
  SetCursor(previous);
  return answer;
}

UserHost& WindowUserHost() {
  static ScreenHost host;
  return host;
}

}  // namespace win
