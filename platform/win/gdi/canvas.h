// What GDI draws on: a surface of device pixels that a host provides (a window's backing
// image). GDI keeps every device context's state (mapping, selected objects, colours)
// and hands the canvas only device coordinates and resolved RGB colours, so that a host
// needs to know nothing of the old platform's drawing model.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/win/gdi/gdi_types.h"

namespace win {

struct CanvasPen {
  bool visible;
  COLORREF color;  // an RGB colour
  int width;       // in pixels
};

// A monochrome image, a byte a pixel (0 or 1), row by row from the top.
struct MonoImage {
  int width = 0;
  int height = 0;
  std::vector<BYTE> pixels;
};

// Rectangles are in device pixels and hold their left and top edges but not their right
// and bottom ones, as GDI's do; every colour is an RGB colour.
class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual SIZE Size() const = 0;
  virtual void FillRect(const RECT& rect, COLORREF color) = 0;
  // The ellipse inscribed in box, filled when a fill colour is given, outlined with pen.
  virtual void Ellipse(const RECT& box, const CanvasPen& pen, std::optional<COLORREF> fill) = 0;
  // A wedge of the ellipse inscribed in box: from startDegrees (0 to the right of the
  // centre) counter-clockwise as seen on the screen through spanDegrees (360: the whole
  // ellipse), filled when a fill colour is given and outlined along its arc and both radii.
  virtual void Pie(const RECT& box, double startDegrees, double spanDegrees, const CanvasPen& pen,
                   std::optional<COLORREF> fill) = 0;
  // The extent of a text in the system font, and the text drawn in it with the top left
  // of its cells at (x, y), over its cells filled with the background colour when given.
  // Text is in the Windows character set.
  virtual SIZE TextExtent(std::string_view text) = 0;
  virtual void Text(int x, int y, std::string_view text, COLORREF color, std::optional<COLORREF> background) = 0;
  // Combines width x height pixels of a monochrome image, from (sourceX, sourceY), with
  // the canvas at (x, y): the image's 0 pixels stand for zeroColor and its 1 pixels for
  // oneColor, and rop (SRCCOPY, SRCPAINT, SRCAND, SRCINVERT or DSNA) says how the two
  // combine. False for a raster operation the canvas does not know.
  virtual bool BlitMono(int x, int y, int width, int height, const MonoImage& image, int sourceX, int sourceY,
                        COLORREF zeroColor, COLORREF oneColor, DWORD rop) = 0;
};

}  // namespace win
