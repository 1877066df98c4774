// The mapping of logical coordinates to device pixels.
#include <cstdlib>
#include <utility>

#include "platform/win/gdi/device_context.h"

namespace win {
namespace {

// a * b / c rounded to the nearest integer, halves away from zero, as the platform's
// MulDiv rounds.
LONG MulDiv(long long a, long long b, long long c) {
  const long long product = a * b;
  const long long half = std::llabs(c) / 2;
  const bool negative = (product < 0) != (c < 0);
  const long long magnitude = (std::llabs(product) + half) / std::llabs(c);
  return static_cast<LONG>(negative ? -magnitude : magnitude);
}

DWORD Pack(LONG x, LONG y) { return MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)); }

bool TakesExtents(const DcState& state) { return state.mapMode == MM_ISOTROPIC || state.mapMode == MM_ANISOTROPIC; }

// In MM_ISOTROPIC one logical unit is as long on both axes: the viewport extent is shrunk
// on the axis where it would make the unit longer, keeping its sign. Pixels are square on
// the devices here.
void MakeIsotropic(DcState& state) {
  if (state.mapMode != MM_ISOTROPIC) return;
  const long long vx = state.viewportExt.cx, vy = state.viewportExt.cy;
  const long long wx = std::llabs(state.windowExt.cx), wy = std::llabs(state.windowExt.cy);
  // Compare |vx| / wx with |vy| / wy without dividing.
  const long long xUnit = std::llabs(vx) * wy, yUnit = std::llabs(vy) * wx;
  if (xUnit > yUnit)
    state.viewportExt.cx = MulDiv(vx, yUnit, xUnit);
  else if (yUnit > xUnit)
    state.viewportExt.cy = MulDiv(vy, xUnit, yUnit);
  if (state.viewportExt.cx == 0) state.viewportExt.cx = vx < 0 ? -1 : 1;
  if (state.viewportExt.cy == 0) state.viewportExt.cy = vy < 0 ? -1 : 1;
}

template <typename Change>
DWORD ChangeState(HDC dc, Change&& change) {
  DeviceContext* context = FindDC(dc);
  return context != nullptr ? change(context->state) : 0;
}

DWORD SetExtent(HDC dc, SIZE DcState::*extent, int x, int y) {
  return ChangeState(dc, [=](DcState& state) {
    const DWORD previous = Pack((state.*extent).cx, (state.*extent).cy);
    if (TakesExtents(state) && x != 0 && y != 0) {
      state.*extent = {x, y};
      MakeIsotropic(state);
    }
    return previous;
  });
}

DWORD SetOrigin(HDC dc, POINT DcState::*origin, int x, int y) {
  return ChangeState(dc, [=](DcState& state) {
    const DWORD previous = Pack((state.*origin).x, (state.*origin).y);
    state.*origin = {x, y};
    return previous;
  });
}

}  // namespace

POINT ToDevice(const DcState& state, POINT logical) {
  if (state.mapMode == MM_TEXT)
    return {logical.x - state.windowOrg.x + state.viewportOrg.x, logical.y - state.windowOrg.y + state.viewportOrg.y};
  return {MulDiv(logical.x - state.windowOrg.x, state.viewportExt.cx, state.windowExt.cx) + state.viewportOrg.x,
          MulDiv(logical.y - state.windowOrg.y, state.viewportExt.cy, state.windowExt.cy) + state.viewportOrg.y};
}

RECT ToDevice(const DcState& state, const RECT& logical) {
  const POINT topLeft = ToDevice(state, POINT{logical.left, logical.top});
  const POINT bottomRight = ToDevice(state, POINT{logical.right, logical.bottom});
  RECT device{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  if (device.left > device.right) std::swap(device.left, device.right);
  if (device.top > device.bottom) std::swap(device.top, device.bottom);
  return device;
}

}  // namespace win

// Stands for SetMapMode: keeps MM_TEXT (one unit a pixel, y down), MM_ANISOTROPIC and
// MM_ISOTROPIC; the extents stay as they were when the mode changes (the platform sets
// device-dependent ones for MM_ISOTROPIC, which every caller replaces). The metric and
// English modes are left out.
int SetMapMode(HDC dc, int mode) {
  if (mode != MM_TEXT && mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC) return 0;
  return static_cast<int>(win::ChangeState(dc, [mode](win::DcState& state) -> DWORD {
    const int previous = state.mapMode;
    state.mapMode = mode;
    win::MakeIsotropic(state);
    return static_cast<DWORD>(previous);
  }));
}

// Stands for SetWindowExt: keeps ignoring it outside the two modes that take extents, and
// refusing an extent of 0.
DWORD SetWindowExt(HDC dc, int x, int y) { return win::SetExtent(dc, &win::DcState::windowExt, x, y); }

// Stands for SetViewportExt: as SetWindowExt, on the viewport.
DWORD SetViewportExt(HDC dc, int x, int y) { return win::SetExtent(dc, &win::DcState::viewportExt, x, y); }

// Stands for SetWindowOrg: the logical point that maps to the viewport origin.
DWORD SetWindowOrg(HDC dc, int x, int y) { return win::SetOrigin(dc, &win::DcState::windowOrg, x, y); }

// Stands for SetViewportOrg: the device point that the window origin maps to.
DWORD SetViewportOrg(HDC dc, int x, int y) { return win::SetOrigin(dc, &win::DcState::viewportOrg, x, y); }

// Stands for LPtoDP: rounds as the platform does.
BOOL LPtoDP(HDC dc, POINT* points, int count) {
  const win::DeviceContext* context = win::FindDC(dc);
  if (context == nullptr || points == nullptr) return FALSE;
  for (int i = 0; i < count; ++i) points[i] = win::ToDevice(context->state, points[i]);
  return TRUE;
}
