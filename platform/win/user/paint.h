// Painting: the device context of a window's backing image.
#pragma once

#include "platform/win/user/window.h"

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[16];
};

// Stands for BeginPaint: the window's device context from the host (null without one),
// the whole client area to paint, its background erased first when it was marked so
// (WM_ERASEBKGND); the window is valid from here on.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
// Stands for EndPaint: what was drawn is shown.
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
// Stands for GetDC / ReleaseDC: drawing outside WM_PAINT.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
