// Buttons: push buttons, the default push button, check boxes and radio buttons.
#include "platform/win/user/controls.h"
#include "platform/win/user/display_host.h"
#include "platform/win/user/message_queue.h"
#include "platform/win/user/window_store.h"

namespace {

class ButtonState final : public win::ControlState {
 public:
  int check = 0;
};

void Click(HWND button, win::Window& data, ButtonState& state) {
  if (!data.info.enabled) return;
  const DWORD type = data.info.style & BS_TYPEMASK;
  if (type == BS_AUTOCHECKBOX) state.check = !state.check;
  if (type == BS_AUTORADIOBUTTON) state.check = 1;
  if (type == BS_AUTOCHECKBOX || type == BS_AUTORADIOBUTTON) {
    if (win::DisplayHost* host = win::CurrentDisplayHost()) host->WindowChanged(button, win::WindowChange::Text);
  }
  SendMessage(data.info.parent, WM_COMMAND, MAKELONG(static_cast<WORD>(data.info.id), BN_CLICKED),
              reinterpret_cast<LPARAM>(button));
}

}  // namespace

// The window procedure of class BUTTON. Kept: BN_CLICKED on a click (BM_CLICK, which is
// what the host posts for a mouse click) or on Space, the check state, the default push
// button style that BM_SETSTYLE moves; left out: owner-drawn buttons and the pushed look.
LRESULT ButtonWindowProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  win::Window* data = win::FindWindowData(button);
  if (!data) return 0;
  if (message == WM_NCCREATE) {
    data->control = std::make_unique<ButtonState>();
    return TRUE;
  }
  auto* state = dynamic_cast<ButtonState*>(data->control.get());
  if (!state) return DefWindowProc(button, message, wParam, lParam);
  const DWORD type = data->info.style & BS_TYPEMASK;
  switch (message) {
    case BM_CLICK: Click(button, *data, *state); return 0;
    case BM_GETCHECK: return state->check;
    case BM_SETCHECK:
      state->check = static_cast<int>(wParam);
      if (win::DisplayHost* host = win::CurrentDisplayHost()) host->WindowChanged(button, win::WindowChange::Text);
      return 0;
    case BM_SETSTYLE:
      data->info.style = (data->info.style & ~BS_TYPEMASK) | (static_cast<DWORD>(wParam) & BS_TYPEMASK);
      if (win::DisplayHost* host = win::CurrentDisplayHost()) host->WindowChanged(button, win::WindowChange::Text);
      return 0;
    case WM_CHAR:
      if (wParam == ' ') Click(button, *data, *state);
      return 0;
    case WM_GETDLGCODE:
      if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (type == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      return DLGC_BUTTON;
    default: return DefWindowProc(button, message, wParam, lParam);
  }
}
