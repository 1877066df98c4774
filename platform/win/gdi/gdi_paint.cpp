#include "platform/win/gdi/gdi_paint.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <string_view>

#include "platform/win/gdi/device_context.h"

namespace win {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The device context of a call that draws: it must draw on a canvas.
DeviceContext* DrawingDC(HDC dc) {
  DeviceContext* context = FindDC(dc);
  return context != nullptr && context->canvas != nullptr ? context : nullptr;
}

std::optional<COLORREF> BrushFill(const DcState& state, const GdiObject* brush) {
  if (brush == nullptr || brush->hollow) return std::nullopt;
  return ResolveColor(state, brush->color);
}

CanvasPen PenOf(const DcState& state) {
  return {!state.pen->hollow, ResolveColor(state, state.pen->color), state.pen->width};
}

std::optional<COLORREF> TextBackground(const DcState& state) {
  if (state.backgroundMode != OPAQUE) return std::nullopt;
  return ResolveColor(state, state.backgroundColor);
}

// The angle in degrees of a device point as seen from the centre of a device rectangle,
// counter-clockwise on the screen (where y grows downward) from the right.
double ScreenAngle(const RECT& box, POINT point) {
  const double centreX = (box.left + box.right) / 2.0, centreY = (box.top + box.bottom) / 2.0;
  return std::atan2(-(point.y - centreY), point.x - centreX) * 180.0 / kPi;
}

std::string_view TextOf(LPCSTR text, int count) {
  if (text == nullptr) return {};
  return count < 0 ? std::string_view(text) : std::string_view(text, static_cast<size_t>(count));
}

}  // namespace
}  // namespace win

// Stands for GetSysColor: the default colour scheme of the old platform's own setup.
COLORREF GetSysColor(int index) {
  static constexpr COLORREF kScheme[] = {
      RGB(192, 192, 192),  // COLOR_SCROLLBAR
      RGB(192, 192, 192),  // COLOR_BACKGROUND
      RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
      RGB(255, 255, 255),  // COLOR_INACTIVECAPTION
      RGB(255, 255, 255),  // COLOR_MENU
      RGB(255, 255, 255),  // COLOR_WINDOW
      RGB(0, 0, 0),        // COLOR_WINDOWFRAME
      RGB(0, 0, 0),        // COLOR_MENUTEXT
      RGB(0, 0, 0),        // COLOR_WINDOWTEXT
      RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
      RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
      RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
      RGB(255, 255, 255),  // COLOR_APPWORKSPACE
      RGB(0, 0, 128),      // COLOR_HIGHLIGHT
      RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
      RGB(192, 192, 192),  // COLOR_BTNFACE
      RGB(128, 128, 128),  // COLOR_BTNSHADOW
      RGB(128, 128, 128),  // COLOR_GRAYTEXT
      RGB(0, 0, 0),        // COLOR_BTNTEXT
  };
  return index >= 0 && static_cast<size_t>(index) < std::size(kScheme) ? kScheme[index] : 0;
}

// Stands for FillRect: keeps the brush's colour resolved against the selected palette and
// the system colour brushes (COLOR_WINDOW + 1 and the like); the logical rectangle is
// mapped to the device and put in order.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  win::DeviceContext* context = win::DrawingDC(dc);
  if (context == nullptr || rect == nullptr) return 0;
  std::optional<COLORREF> fill;
  const auto value = reinterpret_cast<std::uintptr_t>(brush);
  if (value >= 1 && value <= COLOR_BTNTEXT + 1)
    fill = GetSysColor(static_cast<int>(value - 1));
  else if (const win::GdiObject* object = win::FindObject(brush, win::ObjectKind::Brush))
    fill = win::BrushFill(context->state, object);
  else
    return 0;
  if (fill) context->canvas->FillRect(win::ToDevice(context->state, *rect), *fill);
  return 1;
}

// Stands for Ellipse: keeps the mapping of the bounding rectangle, the selected brush and
// pen; the outline lies inside the rectangle.
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
  win::DeviceContext* context = win::DrawingDC(dc);
  if (context == nullptr) return FALSE;
  const win::DcState& state = context->state;
  context->canvas->Ellipse(win::ToDevice(state, RECT{left, top, right, bottom}), win::PenOf(state),
                           win::BrushFill(state, state.brush));
  return TRUE;
}

// Stands for Pie: the rectangle and both radial points are mapped to the device first and
// the angles taken there, so that the wedge goes counter-clockwise on the screen whatever
// direction the logical y axis has, as the platform draws it.
BOOL Pie(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
  win::DeviceContext* context = win::DrawingDC(dc);
  if (context == nullptr) return FALSE;
  const win::DcState& state = context->state;
  const RECT box = win::ToDevice(state, RECT{left, top, right, bottom});
  const double start = win::ScreenAngle(box, win::ToDevice(state, POINT{xStart, yStart}));
  const double end = win::ScreenAngle(box, win::ToDevice(state, POINT{xEnd, yEnd}));
  double span = std::fmod(end - start + 720.0, 360.0);
  if (span < 1e-9) span = 360.0;
  context->canvas->Pie(box, start, span, win::PenOf(state), win::BrushFill(state, state.brush));
  return TRUE;
}

// Stands for TextOut: keeps the text colour and the background mode and colour, in the
// system font, with the text's top left at the mapped point; text alignment other than
// top left is left out.
BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int count) {
  win::DeviceContext* context = win::DrawingDC(dc);
  if (context == nullptr || text == nullptr || count < 0) return FALSE;
  const win::DcState& state = context->state;
  const POINT at = win::ToDevice(state, POINT{x, y});
  context->canvas->Text(at.x, at.y, win::TextOf(text, count), win::ResolveColor(state, state.textColor),
                        win::TextBackground(state));
  return TRUE;
}

// Stands for GetTextExtent: in device pixels (the callers draw in MM_TEXT).
DWORD GetTextExtent(HDC dc, LPCSTR text, int count) {
  win::DeviceContext* context = win::DrawingDC(dc);
  if (context == nullptr || text == nullptr || count < 0) return 0;
  const SIZE extent = context->canvas->TextExtent(win::TextOf(text, count));
  return MAKELONG(static_cast<WORD>(extent.cx), static_cast<WORD>(extent.cy));
}

// Stands for DrawText: keeps one line (DT_SINGLELINE; a text with line breaks is drawn as
// one line too) placed left, centred or right, and top, centred or at the bottom; a
// count of -1 for a NUL-terminated text. The text is never clipped to the rectangle, as
// DT_NOCLIP asks; DT_CALCRECT, tabs, prefixes and word breaks are left out.
int DrawText(HDC dc, LPCSTR text, int count, RECT* rect, UINT format) {
  win::DeviceContext* context = win::DrawingDC(dc);
  if (context == nullptr || text == nullptr || rect == nullptr) return 0;
  const win::DcState& state = context->state;
  const std::string_view line = win::TextOf(text, count);
  const RECT box = win::ToDevice(state, *rect);
  const SIZE extent = context->canvas->TextExtent(line);
  LONG x = box.left, y = box.top;
  if ((format & DT_CENTER) != 0)
    x = box.left + (box.right - box.left - extent.cx) / 2;
  else if ((format & DT_RIGHT) != 0)
    x = box.right - extent.cx;
  if ((format & DT_BOTTOM) != 0)
    y = box.bottom - extent.cy;
  else if ((format & DT_VCENTER) != 0)
    y = box.top + (box.bottom - box.top - extent.cy) / 2;
  context->canvas->Text(x, y, line, win::ResolveColor(state, state.textColor), win::TextBackground(state));
  return extent.cy;
}

// Stands for BitBlt: keeps copies from the monochrome bitmap of a memory device context
// to a canvas, whose 0 bits take the destination's text colour and 1 bits its background
// colour, with SRCCOPY, SRCPAINT, SRCAND, SRCINVERT and DSNA; the origins are device
// points of each context (the callers draw in MM_TEXT). Other sources and raster
// operations are left out.
BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop) {
  win::DeviceContext* target = win::DrawingDC(destination);
  const win::DeviceContext* from = win::FindDC(source);
  if (target == nullptr || from == nullptr || from->canvas != nullptr || from->state.bitmap == nullptr) return FALSE;
  const win::DcState& state = target->state;
  const POINT at = win::ToDevice(state, POINT{x, y});
  return target->canvas->BlitMono(at.x, at.y, width, height, from->state.bitmap->bitmap, sourceX, sourceY,
                                  win::ResolveColor(state, state.textColor),
                                  win::ResolveColor(state, state.backgroundColor), rop);
}
