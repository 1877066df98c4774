// The display host: what the window stand-in needs of a window system, as a windowing
// library needs a display driver. The user layer keeps every window's state and calls the
// host to show it; the host turns what a person does into posted messages (never sent:
// a handler may run a modal loop) and the few Host* calls below. Without a host installed
// nothing is shown and waits cannot wait, which is how the user layer's own tests run.
#pragma once

#include <string>
#include <string_view>

#include "platform/win/user/window.h"

namespace win {

// What changed of a window, for WindowChanged.
enum class WindowChange {
  Shown,     // visible or hidden
  Geometry,  // moved or resized
  Text,      // its text (a control's label, a window's title)
  Enabled,
  Menu,   // its menu bar, or an item's state in it
  Focus,  // it got the keyboard focus
  Items,  // a list's or a combo box's items or selection
  Icon,   // the icon a static control shows
};

class DisplayHost {
 public:
  virtual ~DisplayHost() = default;

  virtual SIZE ScreenSize() = 0;
  // The dialog base units: the average character width and the height of the dialog
  // font, in pixels.
  virtual SIZE DialogBaseUnits() = 0;
  // The size of a text in the dialog font, lines broken at CR LF or LF and wrapped to
  // `wrapWidth` pixels (0: no wrapping).
  virtual SIZE TextExtent(std::string_view text, int wrapWidth) = 0;

  virtual void WindowCreated(HWND window) = 0;
  virtual void WindowDestroyed(HWND window) = 0;
  virtual void WindowChanged(HWND window, WindowChange change) = 0;
  // An edit control's text changed: `length` bytes from `start` were replaced by
  // `inserted`; an edit replaced as a whole comes with start 0 and the old length.
  virtual void EditReplaced(HWND edit, int start, int length, std::string_view inserted) = 0;
  virtual void EditSelectionChanged(HWND edit) = 0;
  // Makes what the window shows visible now, without the message loop.
  virtual void Repaint(HWND window) = 0;
  // The device context of a window's backing image, for BeginPaint and GetDC; null when
  // the host draws nothing.
  virtual HDC GetDC(HWND window) = 0;
  // Ends drawing into a device context: the backing image is shown.
  virtual void ReleaseDC(HWND window, HDC dc) = 0;
  virtual void SetCursor(HCURSOR cursor) = 0;
  virtual void Beep(UINT type) = 0;

  // Takes what the window system has for the program (input, exposure), posting messages
  // for it, without waiting.
  virtual void PumpEvents() = 0;
  // Waits until the window system has something; false when nothing can ever come.
  virtual bool WaitForEvents() = 0;
  // Writes a PNG of a top-level window, frame and caption included; false on failure.
  virtual bool Shot(HWND window, const std::string& path) = 0;
};

// Installs the host and gives back the one it replaces; null: none.
DisplayHost* SetDisplayHost(DisplayHost* host);
DisplayHost* CurrentDisplayHost();

// What the host reports that is not a message.
// A person changed an edit control's text in the host's widget (typing that the host's
// own editing handled): the text is taken and EN_CHANGE posted to the parent.
void HostEditTextChanged(HWND edit, std::string_view text, int selectionStart, int selectionEnd);
// A person changed the selection of an edit control in the host's widget.
void HostEditSelectionChanged(HWND edit, int selectionStart, int selectionEnd);
// A person selected item `index` of a list box or combo box; a double click in a list.
void HostListItemChosen(HWND list, int index, bool doubleClick);
// A menu of a window is about to open in the host (a person opened it): the window gets
// WM_INITMENU / WM_INITMENUPOPUP now, so the host shows the items' states as they are.
void HostMenuOpening(HWND window, HMENU popup, int index);

}  // namespace win
