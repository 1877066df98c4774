// The main window: a backdrop of blue bands, darker downwards, with the title picture in
// its top left corner over a shadow; and the capture of the Program Manager's answer.
#include "platform/win/gdi/bitmap.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/gdi_object.h"
#include "platform/win/gdi/gdi_paint.h"
#include "platform/win/gdi/palette.h"
#include "platform/win/user/dde.h"
#include "platform/win/user/message_queue.h"
#include "platform/win/user/paint.h"
#include "setup/resource_ids.h"
#include "setup/setup.h"

namespace {

constexpr int kBands = 128;
constexpr int kBandHeight = 5;  // logical units: 128 bands fill the 640 of the window
constexpr int kLogicalWidth = 100;
constexpr int kLogicalHeight = 640;

// The title picture: first its shadow, 8 pixels in, blackening the backdrop under the
// lettering; then the lettering, 4 pixels in, white over it. The DC keeps its default
// colours, so the picture's 1 bits (the lettering) count as white and its 0 bits as black.
void PaintTitle(HDC dc) {
  const HBITMAP title = LoadBitmap(setupInstance, MAKEINTRESOURCE(IDB_TITLE));
  if (title == nullptr) return;
  BITMAP size;
  GetObject(title, sizeof size, &size);
  const HDC memory = CreateCompatibleDC(dc);
  const HGDIOBJ previous = SelectObject(memory, title);
  BitBlt(dc, 8, 8, size.bmWidth, size.bmHeight, memory, 0, 0, DSNA);
  BitBlt(dc, 4, 4, size.bmWidth, size.bmHeight, memory, 0, 0, SRCPAINT);
  SelectObject(memory, previous);
  DeleteDC(memory);
  DeleteObject(title);
}

}  // namespace

LRESULT MAINWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: ddeServer = nullptr; return 0;
    case WM_DESTROY:
      DeleteObject(backdropPalette);
      PostQuitMessage(0);
      return 0;
    case WM_PAINT: PaintBackdrop(hwnd); return 0;
    case WM_DDE_ACK:
      // The first window to answer the initiate is the server; every later
      // acknowledgement is the answer to an execute, and is ignored.
      if (ddeServer == nullptr) ddeServer = reinterpret_cast<HWND>(wParam);
      return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

void PaintBackdrop(HWND hwnd) {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(hwnd, &paint);
  SaveDC(dc);
  SelectPalette(dc, backdropPalette, FALSE);
  RealizePalette(dc);
  RECT client;
  GetClientRect(hwnd, &client);
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExt(dc, kLogicalWidth, kLogicalHeight);
  SetViewportExt(dc, client.right, client.bottom);
  for (int i = 0; i < kBands; ++i) {
    const RECT band{0, kBandHeight * i, kLogicalWidth, kBandHeight * i + kBandHeight};
    const HBRUSH brush = CreateSolidBrush(PALETTEINDEX(static_cast<WORD>(i)));
    FillRect(dc, &band, brush);
    DeleteObject(brush);
  }
  SetMapMode(dc, MM_TEXT);
  PaintTitle(dc);
  RestoreDC(dc, -1);
  EndPaint(hwnd, &paint);
}
