// The Qt host of the window stand-in: the only code that includes Qt. A program starts it
// once, before its first window; from then on every window of the user layer is shown as
// a Qt widget and what a person does reaches the program as messages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/kernel/win_types.h"

namespace win::qt {

// Creates the Qt application (with the arguments given, which Qt may take its own from),
// gives it the old platform's look and installs the host. Calling it again does nothing.
void StartHost(int& argc, char** argv);

// What tests look at and do as a person would, without Qt in their headers.
// The text a window's widget shows, as UTF-8 (an edit control's lines joined by "\n").
std::string ShownText(HWND window);
// Whether an edit control's widget shows all its control holds, with nothing of it
// gathered to be shown later (ShownText shows what was gathered first; this does not).
bool ShowsAllOfItsControl(HWND edit);
// Whether the host shows the wait cursor over the program's windows.
bool ShowsWaitCursor();
// Selects text in an edit control's widget as a person drags over it (positions in the
// widget's characters).
void SelectInWidget(HWND edit, int start, int end);
// The widget's position and size in its top-level widget, and whether it is visible.
struct WidgetGeometry {
  int x, y, width, height;
  bool visible;
};
WidgetGeometry GeometryOf(HWND window);
// The family of the font a window's widget draws with, as the font system resolved it.
std::string ResolvedFontFamily(HWND window);
// Clicks a button's widget with the mouse.
void ClickWidget(HWND button);
// The backing image of a window's client area as the program painted it: a 0x00RRGGBB
// value a pixel, row by row from the top; empty for a window that has none.
struct ClientPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
};
ClientPicture ClientPixels(HWND window);
// A PNG of the visible top-level windows as they lie on the screen, the lowest first,
// cut to the rectangle that holds them all; false on failure.
bool ShotOfWindows(const std::string& path);

}  // namespace win::qt
