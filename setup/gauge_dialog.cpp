// The copy progress gauge: a modeless dialog with a circle in which a red wedge grows with
// the share of entries done, "Copying files..." in its corner and the percentage below.
#include <cmath>

#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/gdi_object.h"
#include "platform/win/gdi/gdi_paint.h"
#include "platform/win/kernel/wsprintf.h"
#include "platform/win/user/dialog.h"
#include "platform/win/user/icon.h"
#include "platform/win/user/paint.h"
#include "setup/setup.h"

namespace {

// A full turn as the gauge has always measured it, not the full-precision 2 pi.
constexpr double kFullTurn = 6.28318;
constexpr double kRadius = 100.0;
constexpr int kLogicalSize = 300;
constexpr int kGapBelowText = 5;
constexpr const char kCopying[] = "Copying files...";

}  // namespace

POINT GaugeEndPoint(WORD done, WORD total) {
  if (done == 0 || total == 0) return {0, 0};
  const double angle = static_cast<double>(done) / static_cast<double>(total) * kFullTurn;
  return {static_cast<LONG>(std::cos(angle) * kRadius), static_cast<LONG>(std::sin(angle) * kRadius)};
}

int GaugePercentage(WORD done, WORD total) { return total != 0 ? static_cast<int>(100UL * done / total) : 0; }

BOOL GAUGEDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      filesTotal = LOWORD(static_cast<DWORD>(lParam));
      filesDone = 0;
      gaugeBrush = CreateSolidBrush(RGB(255, 0, 0));
      CenterOverOwner(hDlg);
      return TRUE;
    case WM_PAINT: PaintGauge(hDlg, gaugeBrush, filesDone, filesTotal); return TRUE;
    case WM_USER:
      if (wParam == 0) {
        ++filesDone;
      } else if (filesTotal == 0) {
        // An empty list is done all the same when the list closes: it counts as one entry,
        // so that the gauge shows the full disc and 100% as for any other list.
        filesTotal = filesDone = 1;
      } else {
        filesDone = filesTotal;
      }
      InvalidateRect(hDlg, nullptr, FALSE);
      UpdateWindow(hDlg);
      return TRUE;
    case WM_MOUSEMOVE: SetCursor(LoadCursor(nullptr, IDC_WAIT)); return TRUE;
    case WM_DESTROY: DeleteObject(gaugeBrush); return TRUE;
    default: return FALSE;
  }
}

void PaintGauge(HWND hDlg, HBRUSH brush, WORD done, WORD total) {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(hDlg, &paint);
  SaveDC(dc);
  RECT client;
  GetClientRect(hDlg, &client);
  const int width = client.right, height = client.bottom;
  TextOut(dc, 0, 0, kCopying, sizeof kCopying - 1);

  // The logical origin at the centre, y upward, 300 units across the smaller side.
  SetMapMode(dc, MM_ISOTROPIC);
  SetWindowExt(dc, kLogicalSize, kLogicalSize);
  SetViewportExt(dc, width, -height);
  SetViewportOrg(dc, width / 2, height / 2);
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  Ellipse(dc, -100, 100, 100, -100);
  if (done != 0) {
    const POINT end = GaugeEndPoint(done, total);
    SelectObject(dc, brush);
    Pie(dc, -100, 100, 100, -100, 100, 0, end.x, end.y);
  }
  RestoreDC(dc, -1);

  client.bottom -= kGapBelowText;
  // Room for any percentage a 16-bit count gives.
  char text[32];
  wsprintf(text, "%d%% complete", GaugePercentage(done, total));
  DrawText(dc, text, -1, &client, DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOCLIP);
  EndPaint(hDlg, &paint);
}
