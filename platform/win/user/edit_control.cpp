// The edit control: single-line and multiline, with a byte-exact text of its own. The
// host's widget only shows it, so CR LF pairs and lone characters survive as they are.
#include <algorithm>

#include "platform/win/kernel/ansi.h"
#include "platform/win/kernel/text_copy.h"
#include "platform/win/user/controls.h"
#include "platform/win/user/display_host.h"
#include "platform/win/user/keyboard.h"
#include "platform/win/user/user_host.h"
#include "platform/win/user/message_queue.h"
#include "platform/win/user/window_store.h"

namespace win {
namespace {

class EditState final : public ControlState {
 public:
  std::string text;
  int selStart = 0;
  int selEnd = 0;
  size_t limit = 0;  // 0: none
};

EditState* StateOf(HWND edit) {
  Window* data = FindWindowData(edit);
  return data ? dynamic_cast<EditState*>(data->control.get()) : nullptr;
}

void Notify(HWND edit, WORD code, bool post) {
  const WindowInfo* info = GetWindowInfo(edit);
  if (!info || !info->parent) return;
  const WPARAM wParam = MAKELONG(static_cast<WORD>(info->id), code);
  if (post) {
    PostMessage(info->parent, WM_COMMAND, wParam, reinterpret_cast<LPARAM>(edit));
  } else {
    SendMessage(info->parent, WM_COMMAND, wParam, reinterpret_cast<LPARAM>(edit));
  }
}

// Text as the control keeps it: in upper case for ES_UPPERCASE, whether typed, set or
// replaced.
std::string InControlCase(HWND edit, std::string_view text) {
  std::string kept(text);
  const WindowInfo* info = GetWindowInfo(edit);
  if (info && (info->style & ES_UPPERCASE) != 0)
    for (char& c : kept) c = static_cast<char>(AnsiUpperChar(static_cast<BYTE>(c)));
  return kept;
}

int Clamp(const EditState& state, LPARAM position) {
  const int length = static_cast<int>(state.text.size());
  return position < 0 || position > length ? length : static_cast<int>(position);
}

// Replaces the selection by `inserted`; the caret ends after it.
void ReplaceSelection(HWND edit, EditState& state, std::string_view typed, bool notify) {
  const std::string inserted = InControlCase(edit, typed);
  const int start = std::min(state.selStart, state.selEnd);
  const int end = std::max(state.selStart, state.selEnd);
  if (state.limit && state.text.size() - static_cast<size_t>(end - start) + inserted.size() > state.limit) {
    MessageBeep(0);
    return;
  }
  state.text.replace(static_cast<size_t>(start), static_cast<size_t>(end - start), inserted);
  state.selStart = state.selEnd = start + static_cast<int>(inserted.size());
  if (DisplayHost* host = CurrentDisplayHost()) host->EditReplaced(edit, start, end - start, inserted);
  if (notify) {
    Notify(edit, EN_UPDATE, false);
    Notify(edit, EN_CHANGE, false);
  }
}

void SetSelection(HWND edit, EditState& state, int start, int end) {
  state.selStart = start;
  state.selEnd = end;
  if (DisplayHost* host = CurrentDisplayHost()) host->EditSelectionChanged(edit);
}

// The length of the character before `position`: a CR LF pair counts as one.
int StepBack(const EditState& state, int position) {
  if (position >= 2 && state.text[static_cast<size_t>(position - 2)] == '\r' &&
      state.text[static_cast<size_t>(position - 1)] == '\n')
    return 2;
  return position > 0 ? 1 : 0;
}

int StepForward(const EditState& state, int position) {
  const int length = static_cast<int>(state.text.size());
  if (position + 1 < length && state.text[static_cast<size_t>(position)] == '\r' &&
      state.text[static_cast<size_t>(position + 1)] == '\n')
    return 2;
  return position < length ? 1 : 0;
}

}  // namespace

const std::string& EditText(HWND edit) {
  static const std::string none;
  const EditState* state = StateOf(edit);
  return state ? state->text : none;
}

void EditSelection(HWND edit, int* start, int* end) {
  const EditState* state = StateOf(edit);
  if (start) *start = state ? state->selStart : 0;
  if (end) *end = state ? state->selEnd : 0;
}

void ReplaceEditTextAsTyping(HWND edit, std::string_view text) {
  EditState* state = StateOf(edit);
  if (!state) return;
  state->selStart = 0;
  state->selEnd = static_cast<int>(state->text.size());
  ReplaceSelection(edit, *state, text, true);
}

void HostEditTextChanged(HWND edit, std::string_view text, int selectionStart, int selectionEnd) {
  EditState* state = StateOf(edit);
  if (!state) return;
  state->text = InControlCase(edit, text);
  state->selStart = std::clamp(selectionStart, 0, static_cast<int>(text.size()));
  state->selEnd = std::clamp(selectionEnd, 0, static_cast<int>(text.size()));
  // The widget shows what a person typed; an upper-case control shows it as it keeps it.
  if (state->text != text)
    if (DisplayHost* host = CurrentDisplayHost())
      host->EditReplaced(edit, 0, static_cast<int>(text.size()), state->text);
  Notify(edit, EN_CHANGE, true);
}

void HostEditSelectionChanged(HWND edit, int selectionStart, int selectionEnd) {
  EditState* state = StateOf(edit);
  if (!state) return;
  state->selStart = std::clamp(selectionStart, 0, static_cast<int>(state->text.size()));
  state->selEnd = std::clamp(selectionEnd, 0, static_cast<int>(state->text.size()));
}

}  // namespace win

// The window procedure of class EDIT. Kept: the text and selection messages the programs
// send (EM_SETSEL with the positions in wParam and lParam as the 32-bit platform has them,
// so that a log past 64 KiB keeps its place; -1 for the end), EM_REPLACESEL, read-only,
// typing, Backspace and Delete, the caret keys Left, Right, Home and End, EN_CHANGE,
// ES_UPPERCASE (for text typed, set and replaced alike); ES_AUTOHSCROLL is the widget's;
// left out: undo, the clipboard, line messages and a limit of its own (EM_LIMITTEXT sets
// one, nothing else does).
LRESULT EditWindowProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  win::Window* data = win::FindWindowData(edit);
  if (!data) return 0;
  if (message == WM_NCCREATE) {
    auto state = std::make_unique<win::EditState>();
    const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    if (cs && cs->lpszName) state->text = win::InControlCase(edit, cs->lpszName);
    data->control = std::move(state);
    return TRUE;
  }
  win::EditState* state = win::StateOf(edit);
  if (!state) return DefWindowProc(edit, message, wParam, lParam);
  const bool readOnly = (data->info.style & ES_READONLY) != 0;
  const bool multiline = (data->info.style & ES_MULTILINE) != 0;
  switch (message) {
    case WM_SETTEXT: {
      const std::string text = win::InControlCase(edit, lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
      const int oldLength = static_cast<int>(state->text.size());
      state->text = text;
      state->selStart = state->selEnd = 0;
      if (win::DisplayHost* host = win::CurrentDisplayHost()) host->EditReplaced(edit, 0, oldLength, text);
      return TRUE;
    }
    case WM_GETTEXT:
      return static_cast<LRESULT>(
          win::CopyToBuffer(state->text, reinterpret_cast<LPSTR>(lParam), static_cast<size_t>(wParam)));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(state->text.size());
    case EM_GETSEL:
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(state->selStart);
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(state->selEnd);
      return MAKELONG(static_cast<WORD>(std::min(state->selStart, 0xFFFF)),
                      static_cast<WORD>(std::min(state->selEnd, 0xFFFF)));
    case EM_SETSEL: {
      const int start = win::Clamp(*state, static_cast<LPARAM>(static_cast<std::intptr_t>(wParam)));
      const int end = win::Clamp(*state, lParam);
      win::SetSelection(edit, *state, start, end);
      return TRUE;
    }
    case EM_REPLACESEL:
      win::ReplaceSelection(edit, *state, lParam ? reinterpret_cast<LPCSTR>(lParam) : "", true);
      return 0;
    case EM_LIMITTEXT: state->limit = static_cast<size_t>(wParam); return 0;
    case EM_SETREADONLY:
      if (wParam) {
        data->info.style |= ES_READONLY;
      } else {
        data->info.style &= ~ES_READONLY;
      }
      return TRUE;
    case EM_SCROLLCARET: return TRUE;
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | (multiline ? DLGC_WANTALLKEYS : 0);
    case WM_CHAR: {
      const BYTE ch = static_cast<BYTE>(wParam);
      if (readOnly) {
        if (ch >= 0x20 || ch == VK_BACK) MessageBeep(0);
        return 0;
      }
      if (ch == VK_BACK) {
        if (state->selStart == state->selEnd) state->selStart -= win::StepBack(*state, state->selStart);
        win::ReplaceSelection(edit, *state, "", true);
      } else if (ch == '\r' && multiline) {
        win::ReplaceSelection(edit, *state, "\r\n", true);
      } else if (ch >= 0x20 && ch != 0x7F) {
        const char typed = static_cast<char>(ch);
        win::ReplaceSelection(edit, *state, std::string_view(&typed, 1), true);
      }
      return 0;
    }
    case WM_KEYDOWN: {
      int caret = state->selEnd;
      switch (wParam) {
        case VK_LEFT: caret -= win::StepBack(*state, caret); break;
        case VK_RIGHT: caret += win::StepForward(*state, caret); break;
        case VK_HOME: caret = 0; break;
        case VK_END: caret = static_cast<int>(state->text.size()); break;
        case VK_DELETE:
          if (readOnly) return 0;
          if (state->selStart == state->selEnd) state->selEnd += win::StepForward(*state, state->selEnd);
          win::ReplaceSelection(edit, *state, "", true);
          return 0;
        default: return 0;
      }
      win::SetSelection(edit, *state, caret, caret);
      return 0;
    }
    case WM_SETFOCUS: win::Notify(edit, EN_SETFOCUS, false); return 0;
    case WM_KILLFOCUS: win::Notify(edit, EN_KILLFOCUS, false); return 0;
    default: return DefWindowProc(edit, message, wParam, lParam);
  }
}
