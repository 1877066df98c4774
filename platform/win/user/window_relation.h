// How windows stand to each other and where they lie on the screen.
#pragma once

#include "platform/win/user/window.h"

constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDLAST = 1;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;

// Stands for GetWindow: a window's owner (GW_OWNER), its first child (GW_CHILD), or its
// siblings in creation order (the others); null when there is none.
HWND GetWindow(HWND window, UINT relation);
// Stands for ClientToScreen: a point of the window's client area in screen coordinates.
BOOL ClientToScreen(HWND window, POINT* point);
// Stands for ScreenToClient: the reverse.
BOOL ScreenToClient(HWND window, POINT* point);
