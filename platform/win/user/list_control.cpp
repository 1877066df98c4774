// List boxes and drop-down combo boxes: a list of texts with one selected.
#include <algorithm>

#include "platform/win/kernel/ansi.h"
#include "platform/win/kernel/text_copy.h"
#include "platform/win/user/controls.h"
#include "platform/win/user/display_host.h"
#include "platform/win/user/keyboard.h"
#include "platform/win/user/message_queue.h"
#include "platform/win/user/window_store.h"

namespace win {
namespace {

// The state behind both classes. selection is an index into items, or -1 for none, and each change
// to items must keep it so.
class ListState final : public ControlState {
 public:
  std::vector<std::string> items;
  int selection = -1;
};

// Null for a window that is gone, has no state yet, or holds another kind of control, which the
// dynamic_cast tells.
ListState* StateOf(HWND list) {
  Window* data = FindWindowData(list);
  return data ? dynamic_cast<ListState*>(data->control.get()) : nullptr;
}

// The messages of the two classes, which differ only in their numbers.
struct ListMessages {
  UINT add, insert, reset, setSelection, getSelection, getText, getTextLength, count;
  DWORD sortStyle;
  WORD selectionChange;
};

// The values are matched to the fields by position, so the order must follow ListMessages in both
// tables.
constexpr ListMessages kListBox{LB_ADDSTRING, LB_INSERTSTRING, LB_RESETCONTENT, LB_SETCURSEL, LB_GETCURSEL,
                                LB_GETTEXT,   LB_GETTEXTLEN,   LB_GETCOUNT,     LBS_SORT,     LBN_SELCHANGE};
constexpr ListMessages kComboBox{CB_ADDSTRING, CB_INSERTSTRING, CB_RESETCONTENT, CB_SETCURSEL, CB_GETCURSEL,
                                 CB_GETLBTEXT, CB_GETLBTEXTLEN, CB_GETCOUNT,     CBS_SORT,     CBN_SELCHANGE};

void Changed(HWND list) {
  if (DisplayHost* host = CurrentDisplayHost()) host->WindowChanged(list, WindowChange::Items);
}

// Sends or posts WM_COMMAND with the control's id in the low word and the code in the high word:
// id 5 with code 1 gives 0x10005. The list must be a living window.
void NotifyParent(HWND list, WORD code, bool post) {
  const WindowInfo* info = GetWindowInfo(list);
  const WPARAM wParam = MAKELONG(static_cast<WORD>(info->id), code);
  if (post) {
    PostMessage(info->parent, WM_COMMAND, wParam, reinterpret_cast<LPARAM>(list));
  } else {
    SendMessage(info->parent, WM_COMMAND, wParam, reinterpret_cast<LPARAM>(list));
  }
}

bool CaselessLess(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // The cast to BYTE keeps letters above 0x7F from turning negative where char is signed.
    return AnsiLowerChar(static_cast<BYTE>(x)) < AnsiLowerChar(static_cast<BYTE>(y));
  });
}

LRESULT ListProc(const ListMessages& m, HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* data = FindWindowData(list);
  if (!data) return 0;
  // The state is made here, before the other messages need it; one that arrives earlier goes to
  // DefWindowProc.
  if (message == WM_NCCREATE) {
    data->control = std::make_unique<ListState>();
    return TRUE;
  }
  ListState* state = StateOf(list);
  if (!state) return DefWindowProc(list, message, wParam, lParam);
  const int count = static_cast<int>(state->items.size());
  // Callers pass -1 in the unsigned wParam, and the casts bring it back as -1.
  const auto index = static_cast<int>(static_cast<std::intptr_t>(wParam));
  if (message == m.add || message == m.insert) {
    const std::string text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
    auto at = state->items.end();
    // An insert index of -1 or past the end appends. Inserting ignores the sort style, so a sorted
    // list stays in order only if its texts are added.
    if (message == m.insert && index >= 0 && index < count) {
      at = state->items.begin() + index;
    } else if (message == m.add && (data->info.style & m.sortStyle)) {
      // upper_bound places a text after those equal to it but for case, so equals keep the order
      // in which they were added.
      at = std::upper_bound(state->items.begin(), state->items.end(), text, CaselessLess);
    }
    const auto position = static_cast<LRESULT>(at - state->items.begin());
    state->items.insert(at, text);
    // Keeps the same item selected: with item 2 selected, a text put in at 1 moves the selection
    // to 3. With no selection, -1 is below every position and stays.
    if (state->selection >= position) ++state->selection;
    Changed(list);
    return position;
  }
  if (message == m.reset) {
    state->items.clear();
    state->selection = -1;
    Changed(list);
    return 0;
  }
  if (message == m.setSelection) {
    // An index out of range clears the selection, just as -1 does. The parent is not notified,
    // only the host.
    state->selection = index >= 0 && index < count ? index : -1;
    Changed(list);
    return state->selection < 0 && index != -1 ? LB_ERR : state->selection;
  }
  if (message == m.getSelection) return state->selection;
  if (message == m.count) return count;
  if (message == m.getText || message == m.getTextLength) {
    if (index < 0 || index >= count) return LB_ERR;
    const std::string& text = state->items[static_cast<size_t>(index)];
    // The caller's buffer must hold the text and its null, one byte more than the length message
    // returns.
    if (message == m.getText) std::memcpy(reinterpret_cast<LPSTR>(lParam), text.c_str(), text.size() + 1);
    return static_cast<LRESULT>(text.size());
  }
  switch (message) {
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
      if ((wParam == VK_DOWN || wParam == VK_UP) && count > 0) {
        // With nothing selected, both keys lead to item 0: -1 + 1 is 0, and -2 is clamped to 0. At
        // either end the selection stays and no notification goes out.
        const int next = std::clamp(state->selection + (wParam == VK_DOWN ? 1 : -1), 0, count - 1);
        if (next != state->selection) {
          state->selection = next;
          Changed(list);
          // Sent, so the parent has dealt with the change before the key message returns.
          NotifyParent(list, m.selectionChange, false);
        }
      }
      return 0;
    default: return DefWindowProc(list, message, wParam, lParam);
  }
}

}  // namespace

// The reference is to the control's own list: it changes with the list and ends with the window.
// Whoever needs the texts for longer must copy them. A window that is no list gives an empty one.
const std::vector<std::string>& ListItems(HWND list) {
  static const std::vector<std::string> none;
  const ListState* state = StateOf(list);
  return state ? state->items : none;
}

int ListSelection(HWND list) {
  const ListState* state = StateOf(list);
  return state ? state->selection : -1;
}

// Notifications are posted here, so the parent's handler runs later from the message loop and not
// inside the host's call. An index out of range is ignored.
void HostListItemChosen(HWND list, int index, bool doubleClick) {
  ListState* state = StateOf(list);
  if (!state || index < 0 || index >= static_cast<int>(state->items.size())) return;
  const bool isList = ControlKindOf(list) == ControlKind::ListBox;
  if (state->selection != index) {
    state->selection = index;
    NotifyParent(list, isList ? LBN_SELCHANGE : CBN_SELCHANGE, true);
  }
  // Follows the selection change in the queue, so the parent learns of the new item first. A combo
  // box gets no double click.
  if (doubleClick && isList) NotifyParent(list, LBN_DBLCLK, true);
}

}  // namespace win

// The window procedure of class LISTBOX. Kept: adding (sorted with LBS_SORT), inserting,
// emptying, the selection, the texts, Up and Down, LBN_SELCHANGE and LBN_DBLCLK (from the
// host's clicks); left out: several selections, item data and owner drawing.
LRESULT ListBoxWindowProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  return win::ListProc(win::kListBox, list, message, wParam, lParam);
}

// The window procedure of class COMBOBOX, as a drop-down list (CBS_DROPDOWNLIST): the
// list box's messages under their combo box numbers; left out: the edit field.
LRESULT ComboBoxWindowProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  return win::ListProc(win::kComboBox, list, message, wParam, lParam);
}
