#include "platform/win/user/paint.h"

#include "platform/win/user/display_host.h"
#include "platform/win/user/message_queue.h"
#include "platform/win/user/window_store.h"

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
  win::Window* data = win::FindWindowData(window);
  if (!data || !paint) return nullptr;
  data->needsPaint = false;
  *paint = PAINTSTRUCT{};
  GetClientRect(window, &paint->rcPaint);
  win::DisplayHost* host = win::CurrentDisplayHost();
  paint->hdc = host ? host->GetDC(window) : nullptr;
  // A background marked for erasing is erased first (WM_ERASEBKGND); fErase tells the
  // program that it is still to be erased, when that message did not.
  if (data->needsErase && paint->hdc) {
    data->needsErase = false;
    paint->fErase = SendMessage(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0) == 0;
  }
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
