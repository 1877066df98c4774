/*
 * Builds dialog windows from templates or from code, runs modal ones in a loop and gives their
 * keys the dialog manager's meaning. Creation goes through MakeDialogWindow, whose window gets its
 * DialogState from DefDlgProc at WM_NCCREATE; the dialog procedure is stored there only
 * afterwards. RunModalLoop passes messages to IsDialogMessage, which either acts on a key or
 * dispatches the message, and DefDlgProc then offers it to the dialog procedure before its own
 * defaults. EndDialog only marks the state; the loop sees the mark after the current message and
 * destroys the window.
 */
#include "platform/win/user/dialog.h"

#include <algorithm>

#include "platform/win/kernel/ansi.h"
#include "platform/win/user/controls.h"
#include "platform/win/user/display_host.h"
#include "platform/win/user/driver.h"
#include "platform/win/user/keyboard.h"
#include "platform/win/user/user_host.h"
#include "platform/win/user/window_store.h"

namespace win {
namespace {

// The window data owns this state, so a pointer to it must be fetched again after any call that
// may run a handler and destroy the window.
class DialogState final : public ControlState {
 public:
  DLGPROC proc = nullptr;
  // Only RunModalLoop acts on this, so setting it on a modeless dialog closes nothing.
  bool ended = false;
  int result = 0;
  // Set once creation has returned, so it is still 0 while WM_INITDIALOG runs.
  int templateId = 0;
  // Stays 0 for dialogs made by code unless DM_SETDEFID sets it; Enter then falls back to IDOK.
  int defaultId = 0;
};

// The cast gives null for a window whose control state is of another class, which is how EndDialog
// and RunModalLoop turn away windows that are not dialogs.
DialogState* StateOf(HWND dialog) {
  Window* data = FindWindowData(dialog);
  return data ? dynamic_cast<DialogState*>(data->control.get()) : nullptr;
}

// The fixed size lets templates be laid out when no host is installed.
SIZE BaseUnits() {
  if (DisplayHost* host = CurrentDisplayHost()) return host->DialogBaseUnits();
  return {6, 13};
}

// Adding half the divisor rounds to the nearest pixel: 70 units at a base height of 13 give (910 +
// 4) / 8 = 114.
LONG ToPixelsX(int units, SIZE base) { return static_cast<LONG>((units * base.cx + 2) / 4); }
LONG ToPixelsY(int units, SIZE base) { return static_cast<LONG>((units * base.cy + 4) / 8); }

DWORD ExStyleOf(DWORD style) { return (style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0; }

// Creates the dialog window with its client area at `clientOrigin` (screen) of `client`.
HWND MakeDialogWindow(HWND owner, const char* caption, DWORD style, POINT clientOrigin, SIZE client, WindowKind kind,
                      DLGPROC proc) {
  RECT rect{clientOrigin.x, clientOrigin.y, clientOrigin.x + client.cx, clientOrigin.y + client.cy};
  // The window starts hidden whatever the template says, so that controls and WM_INITDIALOG come
  // before the first showing.
  const DWORD windowStyle = (style & ~WS_VISIBLE & ~WS_CHILD) | WS_POPUP;
  RECT frame = rect;
  // Grows the client rectangle by the frame and caption, so that the requested size remains that
  // of the client area.
  AdjustWindowRectEx(&frame, windowStyle, FALSE, ExStyleOf(style));
  const HWND dialog =
      CreateWindowEx(ExStyleOf(style), "#32770", caption, windowStyle, frame.left, frame.top, frame.right - frame.left,
                     frame.bottom - frame.top, owner, nullptr, nullptr, nullptr);
  if (!dialog) return nullptr;
  SetWindowKind(dialog, kind);
  // Messages sent during CreateWindowEx find no procedure here and get the defaults of DefDlgProc.
  StateOf(dialog)->proc = proc;
  return dialog;
}

// The screen point of an owner's client origin (the screen's for none).
POINT OwnerClientOrigin(HWND owner) {
  const WindowInfo* info = GetWindowInfo(TopLevelOf(owner));
  if (!info) return {0, 0};
  return {info->rect.left + info->client.left, info->rect.top + info->client.top};
}

int FirstDefaultButton(HWND dialog) {
  for (const HWND child : ChildWindows(dialog)) {
    // The button type is a number in the masked bits, not a flag, so it has to be compared as a
    // whole.
    if (ControlKindOf(child) == ControlKind::Button && (GetWindowInfo(child)->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
      return GetWindowInfo(child)->id;
  }
  return IDOK;
}

void SetInitialFocus(HWND dialog, BOOL procAnswer) {
  if (!procAnswer) return;
  // A null start is not found among the children, so the search begins at the first one.
  const HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
  if (!first) return;
  SetFocus(first);
  // Selects the whole text of an edit, so that typing replaces it.
  if (SendMessage(first, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(first, EM_SETSEL, 0, -1);
}

bool CanTakeFocus(HWND control) {
  const WindowInfo* info = GetWindowInfo(control);
  return info && info->visible && info->enabled && (info->style & WS_TABSTOP);
}

// A disabled control only beeps. An id without a control still sends its command, with a null
// lParam, so Esc works in a dialog that has no Cancel button.
void ClickCommand(HWND dialog, int id) {
  const HWND control = GetDlgItem(dialog, id);
  if (control && !IsWindowEnabled(control)) {
    MessageBeep(0);
    return;
  }
  SendMessage(dialog, WM_COMMAND, MAKELONG(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(control));
}

// A mnemonic letter: a button is clicked, a static text moves the focus to the control
// after it.
bool HandleMnemonicOf(HWND dialog, char letter) {
  const char wanted = static_cast<char>(AnsiLowerChar(static_cast<BYTE>(letter)));
  const std::vector<HWND> children = ChildWindows(dialog);
  for (size_t i = 0; i < children.size(); ++i) {
    const WindowInfo* info = GetWindowInfo(children[i]);
    // Texts with SS_NOPREFIX show their ampersand literally and so have no mnemonic; the style bit
    // is tested for statics only, because other classes give it another meaning.
    if (!info->visible || !info->enabled ||
        (info->style & SS_NOPREFIX && ControlKindOf(children[i]) == ControlKind::Static))
      continue;
    if (MnemonicOf(info->text) != wanted) continue;
    if (ControlKindOf(children[i]) == ControlKind::Button) {
      SetFocus(children[i]);
      SendMessage(children[i], BM_CLICK, 0, 0);
      return true;
    }
    // Finds the control a label stands for by order alone, so a label must come before its control
    // in the template. When nothing after it can take the focus, the outer loop goes on to other
    // controls with the same letter.
    for (size_t j = i + 1; j < children.size(); ++j) {
      if (CanTakeFocus(children[j])) {
        SetFocus(children[j]);
        if (SendMessage(children[j], WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(children[j], EM_SETSEL, 0, -1);
        return true;
      }
    }
  }
  return false;
}

// Climbs from the window through its parents, counting the dialog itself as inside. The climb
// stops at the first window that is not a child, so a popup owned by the dialog does not belong to
// it.
bool Contains(HWND dialog, HWND window) {
  for (HWND w = window; w; w = GetWindowInfo(w)->kind == WindowKind::Child ? GetWindowInfo(w)->parent : nullptr) {
    if (w == dialog) return true;
  }
  return false;
}

}  // namespace

HWND CreateDialogWindow(HWND owner, const char* caption, DWORD style, SIZE client, WindowKind kind, DLGPROC proc,
                        LPARAM param) {
  // Centred over the owner, or on the screen.
  const WindowInfo* ownerInfo = GetWindowInfo(TopLevelOf(owner));
  const SIZE screen = CurrentDisplayHost() ? CurrentDisplayHost()->ScreenSize() : SIZE{640, 480};
  RECT area = ownerInfo ? ownerInfo->rect : RECT{0, 0, screen.cx, screen.cy};
  // Centres the client area, not the frame: 240 by 114 on a bare 640 by 480 screen starts at (200,
  // 183). The limits below keep the left edge on the screen and leave room for the caption above.
  POINT origin{area.left + (area.right - area.left - client.cx) / 2,
               area.top + (area.bottom - area.top - client.cy) / 2};
  origin.x = std::max<LONG>(0, origin.x);
  origin.y = std::max<LONG>(GetSystemMetrics(SM_CYCAPTION), origin.y);
  const HWND dialog = MakeDialogWindow(TopLevelOf(owner), caption, style, origin, client, kind, proc);
  if (dialog) SetWindowLongPtr(dialog, DWL_USER, param);
  return dialog;
}

int DialogTemplateId(HWND dialog) {
  const DialogState* state = StateOf(dialog);
  return state ? state->templateId : 0;
}

int RunModalLoop(HWND dialog) {
  DialogState* state = StateOf(dialog);
  if (!state) return -1;
  const WindowKind kind = GetWindowInfo(dialog)->kind;
  const HWND owner = GetWindowInfo(dialog)->owner;
  // Remembers whether this loop did the disabling, so that a nested dialog does not enable an
  // owner that was already disabled.
  const bool disableOwner = owner && IsWindowEnabled(owner);
  if (disableOwner) EnableWindow(owner, FALSE);
  // EndDialog may already have been called during WM_INITDIALOG; the dialog then never appears and
  // the loop below is skipped.
  if (!state->ended) ShowWindow(dialog, SW_SHOW);
  MSG message;
  while (!state->ended) {
    if (!GetMessage(&message, nullptr, 0, 0)) {
      // WM_QUIT was taken from the queue here, so it is posted again for the outer loops to end as
      // well.
      PostQuitMessage(static_cast<int>(message.wParam));
      state->result = IDCANCEL;
      break;
    }
    if (!IsDialogMessage(dialog, &message)) {
      TranslateMessage(&message);
      DispatchMessage(&message);
    }
    // The handler may have destroyed the dialog and its state with it; the answer is then
    // IDCANCEL.
    state = StateOf(dialog);
    if (!state) break;
  }
  const int result = state ? state->result : IDCANCEL;
  if (kind != WindowKind::FileDialog) CurrentDriver().Event({"answer", std::to_string(result)});
  // The owner is enabled before the dialog goes, since a disabled window cannot take over the
  // activation and another window would come to the front.
  if (disableOwner) EnableWindow(owner, TRUE);
  if (IsWindow(dialog)) {
    if (owner && IsWindow(owner)) SetActiveWindow(owner);
    DestroyWindow(dialog);
  }
  return result;
}

}  // namespace win

using win::StateOf;

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  win::Window* data = win::FindWindowData(dialog);
  if (!data) return 0;
  // Has to come before the state is looked up, as this is where it is made.
  if (message == WM_NCCREATE) {
    data->control = std::make_unique<win::DialogState>();
    return TRUE;
  }
  win::DialogState* state = StateOf(dialog);
  if (state && state->proc) {
    // Cleared before each call, so that a procedure that sets no result returns 0 and not the
    // result of an earlier message.
    SetWindowLongPtr(dialog, DWL_MSGRESULT, 0);
    if (state->proc(dialog, message, wParam, lParam)) {
      return message == WM_INITDIALOG ? TRUE : GetWindowLongPtr(dialog, DWL_MSGRESULT);
    }
    // The procedure may have destroyed the window, so the old pointer cannot be used below.
    state = StateOf(dialog);
  }
  switch (message) {
    case WM_CLOSE: {
      const HWND cancel = GetDlgItem(dialog, IDCANCEL);
      // A disabled Cancel button blocks closing. Otherwise the command is only posted, and the
      // dialog stays until its procedure acts on IDCANCEL.
      if (!cancel || IsWindowEnabled(cancel)) {
        PostMessage(dialog, WM_COMMAND, MAKELONG(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
      }
      return 0;
    }
    // The id is in the low word and the marker in the high word: default button 1 gives
    // 0x534B0001.
    case DM_GETDEFID: return state ? MAKELONG(static_cast<WORD>(state->defaultId), DC_HASDEFID) : 0;
    case DM_SETDEFID:
      if (state) state->defaultId = static_cast<int>(wParam);
      return TRUE;
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND: return 0;
    default: return DefWindowProc(dialog, message, wParam, lParam);
  }
}

// Stands for CreateDialogIndirectParam: kept: the template's caption, styles, position
// (dialog units from the owner's client area, or the screen's with DS_ABSALIGN) and
// controls in template order, WM_INITDIALOG with the first tab stop focused when the
// procedure answers TRUE; left out: menus and classes of the template, and fonts other
// than the host's dialog font.
HWND CreateDialogIndirectParam(HINSTANCE instance, const win::DialogTemplate* dialog, HWND owner, DLGPROC proc,
                               LPARAM param) {
  if (!dialog) return nullptr;
  const SIZE base = win::BaseUnits();
  const POINT ownerOrigin = (dialog->style & DS_ABSALIGN) ? POINT{0, 0} : win::OwnerClientOrigin(owner);
  const POINT origin{ownerOrigin.x + win::ToPixelsX(dialog->x, base), ownerOrigin.y + win::ToPixelsY(dialog->y, base)};
  const SIZE client{win::ToPixelsX(dialog->cx, base), win::ToPixelsY(dialog->cy, base)};
  const HWND window = win::MakeDialogWindow(win::TopLevelOf(owner), dialog->caption, dialog->style, origin, client,
                                            win::WindowKind::Dialog, proc);
  if (!window) return nullptr;
  SetWindowLongPtr(window, DWL_USER, param);
  for (const win::DialogItemTemplate& item : dialog->items) {
    const HWND control = CreateWindowEx(
        0, item.className, item.text, item.style | WS_CHILD | WS_VISIBLE, win::ToPixelsX(item.x, base),
        win::ToPixelsY(item.y, base), win::ToPixelsX(item.cx, base), win::ToPixelsY(item.cy, base), window,
        reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(static_cast<UINT>(item.id))), instance, nullptr);
    // One control that cannot be made undoes the whole dialog, including the controls before it.
    if (!control) {
      DestroyWindow(window);
      return nullptr;
    }
  }
  // Set before WM_INITDIALOG, so that a DM_SETDEFID sent by the procedure is not overwritten.
  StateOf(window)->defaultId = win::FirstDefaultButton(window);
  const BOOL focus = static_cast<BOOL>(SendMessage(window, WM_INITDIALOG, 0, param));
  // The procedure may have destroyed the dialog while initialising it.
  if (!IsWindow(window)) return nullptr;
  win::SetInitialFocus(window, focus);
  if (dialog->style & WS_VISIBLE) ShowWindow(window, SW_SHOW);
  return window;
}

namespace {

// Templates are shown by the modal loop, not at creation, so that WM_INITDIALOG comes first.
const win::DialogTemplate* HiddenTemplate(const win::DialogTemplate* dialog, win::DialogTemplate* copy) {
  *copy = *dialog;
  // Only the style differs in the copy; caption and controls still point into the resource, and
  // the copy need not outlive the creation call.
  copy->style &= ~WS_VISIBLE;
  return copy;
}

}  // namespace

HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param) {
  const UINT id = IS_INTRESOURCE(templateName) ? RESOURCE_ID(templateName) : 0;
  for (const win::DialogResource& resource : win::ModuleDialogTable()) {
    if (resource.id != id) continue;
    // Made hidden and shown once it knows its template, so that the journal names it.
    win::DialogTemplate copy;
    const HWND dialog =
        CreateDialogIndirectParam(instance, HiddenTemplate(&resource.dialog, &copy), owner, proc, param);
    if (!dialog) return nullptr;
    StateOf(dialog)->templateId = static_cast<int>(id);
    // Reads the resource's own style, because the copy used for creation has lost WS_VISIBLE.
    if (resource.dialog.style & WS_VISIBLE) ShowWindow(dialog, SW_SHOW);
    return dialog;
  }
  return nullptr;
}

int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param) {
  const UINT id = IS_INTRESOURCE(templateName) ? RESOURCE_ID(templateName) : 0;
  for (const win::DialogResource& resource : win::ModuleDialogTable()) {
    if (resource.id != id) continue;
    win::DialogTemplate copy;
    const HWND window =
        CreateDialogIndirectParam(instance, HiddenTemplate(&resource.dialog, &copy), owner, proc, param);
    if (!window) return -1;
    // Set before the loop shows the window, so that the journal can name the template.
    StateOf(window)->templateId = static_cast<int>(id);
    return win::RunModalLoop(window);
  }
  return -1;
}

int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) {
  return DialogBoxParam(instance, templateName, owner, proc, 0);
}

// Leaves the window in place; RunModalLoop destroys it. If called twice before the loop looks, the
// later result wins.
BOOL EndDialog(HWND dialog, int result) {
  win::DialogState* state = StateOf(dialog);
  if (!state) return FALSE;
  state->ended = true;
  state->result = result;
  return TRUE;
}

BOOL IsDialogMessage(HWND dialog, MSG* message) {
  // FALSE leaves the message to the caller, which then has to translate and dispatch it itself.
  if (!message || !IsWindow(dialog) || !message->hwnd || !IsWindow(message->hwnd) ||
      !win::Contains(dialog, message->hwnd))
    return FALSE;
  const HWND target = message->hwnd;
  // The control sees the message itself, so it can claim this one key. A claimed key leaves the
  // switch and is dispatched at the end.
  const LRESULT code = SendMessage(target, WM_GETDLGCODE, message->wParam, reinterpret_cast<LPARAM>(message));
  const win::KeyModifiers mods = win::ModifiersOfKeyLParam(message->lParam);
  if (message->message == WM_KEYDOWN && !(code & DLGC_WANTALLKEYS)) {
    switch (message->wParam) {
      case VK_TAB:
        if (code & DLGC_WANTTAB) break;
        if (const HWND next = GetNextDlgTabItem(dialog, GetFocus(), mods.shift)) {
          SetFocus(next);
          if (SendMessage(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(next, EM_SETSEL, 0, -1);
        }
        return TRUE;
      case VK_RETURN: {
        const HWND focus = GetFocus();
        // Asked by message rather than read from the state, so that the dialog procedure can
        // answer for itself.
        int id = LOWORD(static_cast<DWORD>(SendMessage(dialog, DM_GETDEFID, 0, 0)));
        // A focused push button takes Enter in place of the default button.
        if (focus && win::Contains(dialog, focus) &&
            (SendMessage(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
          id = GetDlgCtrlID(focus);
        win::ClickCommand(dialog, id ? id : IDOK);
        return TRUE;
      }
      case VK_ESCAPE: win::ClickCommand(dialog, IDCANCEL); return TRUE;
      case VK_UP:
      case VK_DOWN:
      case VK_LEFT:
      case VK_RIGHT:
        // Unclaimed arrows walk the tab order, with Up and Left going backwards.
        if (code & DLGC_WANTARROWS) break;
        if (const HWND next =
                GetNextDlgTabItem(dialog, GetFocus(), message->wParam == VK_UP || message->wParam == VK_LEFT)) {
          SetFocus(next);
        }
        return TRUE;
      default: break;
    }
  }
  if (message->message == WM_SYSCHAR && message->wParam != 0) {
    if (!win::HandleMnemonicOf(dialog, static_cast<char>(message->wParam))) MessageBeep(0);
    return TRUE;
  }
  // A plain letter works as a mnemonic when the focused control takes no characters. Space and
  // control characters are left out, and a letter without a match is dispatched as usual.
  if (message->message == WM_CHAR && !(code & DLGC_WANTCHARS) && message->wParam > ' ') {
    if (win::HandleMnemonicOf(dialog, static_cast<char>(message->wParam))) return TRUE;
  }
  // Translation makes the character messages that the mnemonic handling above depends on.
  TranslateMessage(message);
  DispatchMessage(message);
  return TRUE;
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) { return SetWindowText(GetDlgItem(dialog, id), text); }

UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
  return static_cast<UINT>(GetWindowText(GetDlgItem(dialog, id), buffer, size));
}

LONG GetDialogBaseUnits() {
  const SIZE base = win::BaseUnits();
  // Base units of 6 by 13 give 0x000D0006.
  return static_cast<LONG>(MAKELONG(static_cast<WORD>(base.cx), static_cast<WORD>(base.cy)));
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> order = win::ChildWindows(dialog);
  if (previous) std::reverse(order.begin(), order.end());
  const auto at = std::find(order.begin(), order.end(), control);
  // An unknown or null control starts the search at the first child, or at the last when going
  // backwards.
  const size_t start = at == order.end() ? 0 : static_cast<size_t>(at - order.begin()) + 1;
  for (size_t n = 0; n < order.size(); ++n) {
    // Wraps around and tries the starting control last: from B in A, B, C the order is C, A, B.
    // Without children the loop never runs, so there is no division by zero.
    const HWND candidate = order[(start + n) % order.size()];
    if (win::CanTakeFocus(candidate)) return candidate;
  }
  return nullptr;
}
