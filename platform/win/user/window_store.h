// The windows and classes the user layer keeps: internal to the layer, shared by the
// files of its API areas (controls, dialogs, menus, painting).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/user/window.h"

namespace win {

// A control's own state (an edit control's text and selection, a list's items).
class ControlState {
 public:
  virtual ~ControlState() = default;
};

struct WindowClass {
  std::string name;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int windowExtra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  // The classes of the layer's controls paint through the host's widgets.
  bool paintedByHost = false;
};

struct Window {
  HWND handle = nullptr;
  const WindowClass* windowClass = nullptr;
  WNDPROC proc = nullptr;
  WindowInfo info{};
  std::vector<HWND> children;
  std::vector<LPARAM> extra;  // the class's extra window bytes, a pointer-sized slot a word
  LPARAM userData = 0;
  std::unique_ptr<ControlState> control;
  bool shownBefore = false;
  bool needsPaint = false;
  bool needsErase = false;  // the next BeginPaint erases the background first
  bool destroying = false;
  HWND lastFocus = nullptr;  // of a top-level window: the control to focus on activation
};

// The window of a handle, or null.
Window* FindWindowData(HWND window);
// The registered class of a name (case aside), or null.
const WindowClass* FindWindowClass(std::string_view name);
// Registers one of the layer's own classes (EDIT, BUTTON, ...) if it is not yet there.
void RegisterSystemClass(const char* name, WNDPROC proc, bool paintedByHost, int windowExtra = 0);
// Windows that need WM_PAINT, in creation order.
HWND NextWindowToPaint();
// Recomputes the client rectangle from the window rectangle, style and menu.
void UpdateClientRect(Window& window);
// Registers the classes of the controls (controls.cpp).
void RegisterControlClasses();
// The mnemonic of a label ("&File": 'f'), lower case; 0 for none.
char MnemonicOf(const std::string& text);

}  // namespace win
