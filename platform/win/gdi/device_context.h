// Device contexts: the drawing state of a window's surface or of a memory bitmap, and the
// mapping of logical coordinates to device pixels.
#pragma once

#include <vector>

#include "platform/win/gdi/canvas.h"
#include "platform/win/gdi/gdi_object.h"
#include "platform/win/gdi/gdi_types.h"

namespace win {

// What SaveDC keeps and RestoreDC brings back.
struct DcState {
  int mapMode = MM_TEXT;
  POINT windowOrg{0, 0};
  POINT viewportOrg{0, 0};
  SIZE windowExt{1, 1};
  SIZE viewportExt{1, 1};
  GdiObject* brush = nullptr;
  GdiObject* pen = nullptr;
  GdiObject* font = nullptr;
  GdiObject* bitmap = nullptr;  // memory device contexts only
  GdiObject* palette = nullptr;
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF backgroundColor = RGB(255, 255, 255);
  int backgroundMode = OPAQUE;
};

struct DeviceContext {
  Canvas* canvas = nullptr;  // null for a memory device context
  DcState state;
  std::vector<DcState> saved;
};

// The device context a handle names; null for one that names none.
DeviceContext* FindDC(HDC dc);

// For hosts: a device context that draws on canvas in its initial state (MM_TEXT, the
// white brush, the black pen, the system font, the default palette, black text on an
// opaque white background). Freed with DeleteDC; the canvas must outlive it.
HDC CreateCanvasDC(Canvas* canvas);

// The device point of a logical point, and the device length of a logical one along x.
POINT ToDevice(const DcState& state, POINT logical);
// The device rectangle of a logical one, with its corners put in order.
RECT ToDevice(const DcState& state, const RECT& logical);

// The RGB colour that a colour stands for in a device context: a PALETTEINDEX entry of
// its selected palette (an index beyond the palette means entry 0), the RGB part of a
// PALETTERGB (the devices are true-colour ones, on which every colour shows as it is).
COLORREF ResolveColor(const DcState& state, COLORREF color);

}  // namespace win

// Stands for CreateCompatibleDC: a memory device context, holding a bitmap once one is
// selected; it serves as the source of BitBlt (drawing into it is left out).
HDC CreateCompatibleDC(HDC dc);
// Stands for DeleteDC: frees a device context made by CreateCompatibleDC or for a host.
BOOL DeleteDC(HDC dc);
// Stands for SaveDC: keeps the state; returns its level (1 for the first), 0 on failure.
int SaveDC(HDC dc);
// Stands for RestoreDC: brings back the state saved at `level`, or with -1 the last one;
// the states saved after it are dropped.
BOOL RestoreDC(HDC dc, int level);
// Stands for SelectObject: selects a brush, pen, font or (into a memory device context) a
// bitmap; returns the object it replaces, null on failure.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF SetBkColor(HDC dc, COLORREF color);
int SetBkMode(HDC dc, int mode);

// Stands for SetMapMode: MM_TEXT, MM_ISOTROPIC or MM_ANISOTROPIC; returns the mode before,
// 0 for a mode left out.
int SetMapMode(HDC dc, int mode);
// Stands for SetWindowExt, SetViewportExt, SetWindowOrg and SetViewportOrg: return the
// value before, x in the low word and y in the high word.
DWORD SetWindowExt(HDC dc, int x, int y);
DWORD SetViewportExt(HDC dc, int x, int y);
DWORD SetWindowOrg(HDC dc, int x, int y);
DWORD SetViewportOrg(HDC dc, int x, int y);
// Stands for LPtoDP: logical points to device points, in place.
BOOL LPtoDP(HDC dc, POINT* points, int count);
