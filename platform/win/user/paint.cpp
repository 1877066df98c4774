#include "platform/win/user/paint.h"

#include "platform/win/user/display_host.h"
#include "platform/win/user/window_store.h"

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
  win::Window* data = win::FindWindowData(window);
  if (!data || !paint) return nullptr;
  data->needsPaint = false;
  *paint = PAINTSTRUCT{};
  GetClientRect(window, &paint->rcPaint);
  paint->fErase = TRUE;
  win::DisplayHost* host = win::CurrentDisplayHost();
  paint->hdc = host ? host->GetDC(window) : nullptr;
  return paint->hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
  win::DisplayHost* host = win::CurrentDisplayHost();
  if (host && paint && paint->hdc) host->ReleaseDC(window, paint->hdc);
  return TRUE;
}

HDC GetDC(HWND window) {
  win::DisplayHost* host = win::CurrentDisplayHost();
  return host && IsWindow(window) ? host->GetDC(window) : nullptr;
}

int ReleaseDC(HWND window, HDC dc) {
  win::DisplayHost* host = win::CurrentDisplayHost();
  if (host && dc) host->ReleaseDC(window, dc);
  return 1;
}
