// Static controls: texts and icons.
#include "platform/win/user/controls.h"
#include "platform/win/user/display_host.h"
#include "platform/win/user/icon.h"
#include "platform/win/user/window_store.h"

namespace {

class StaticState final : public win::ControlState {
 public:
  HICON icon = nullptr;
};

}  // namespace

namespace win {

HICON StaticIcon(HWND control) {
  Window* data = FindWindowData(control);
  auto* state = data ? dynamic_cast<StaticState*>(data->control.get()) : nullptr;
  return state ? state->icon : nullptr;
}

}  // namespace win

// The window procedure of class STATIC. Kept: a text (SS_LEFT, SS_CENTER, SS_RIGHT) and
// an icon (SS_ICON, named by the window text as a resource, "#2", or set by STM_SETICON);
// left out: frames and rectangles.
LRESULT StaticWindowProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  win::Window* data = win::FindWindowData(control);
  if (!data) return 0;
  switch (message) {
    case WM_NCCREATE: {
      auto state = std::make_unique<StaticState>();
      const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      if ((data->info.style & SS_TYPEMASK) == SS_ICON && cs && cs->lpszName && cs->lpszName[0] == '#') {
        state->icon = LoadIcon(cs->hInstance, MAKEINTRESOURCE(static_cast<UINT>(std::atoi(cs->lpszName + 1))));
        data->info.text.clear();
      }
      data->control = std::move(state);
      return TRUE;
    }
    case STM_SETICON: {
      auto* state = dynamic_cast<StaticState*>(data->control.get());
      const HICON previous = state->icon;
      state->icon = reinterpret_cast<HICON>(wParam);
      if (win::DisplayHost* host = win::CurrentDisplayHost()) host->WindowChanged(control, win::WindowChange::Icon);
      return reinterpret_cast<LRESULT>(previous);
    }
    case STM_GETICON: return reinterpret_cast<LRESULT>(dynamic_cast<StaticState*>(data->control.get())->icon);
    case WM_GETDLGCODE: return DLGC_STATIC;
    default: return DefWindowProc(control, message, wParam, lParam);
  }
}
