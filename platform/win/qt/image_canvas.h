// GDI's canvas over a QImage: a window's backing image, or any image a test draws on.
#pragma once

#include <QImage>

#include "platform/win/gdi/canvas.h"

namespace win::qt {

// Text is drawn in the system font of the classic look, without antialiasing, as the old
// platform drew it.
class ImageCanvas final : public Canvas {
 public:
  // The image must outlive the canvas; it is drawn on in place.
  explicit ImageCanvas(QImage& image) : image_(image) {}

  SIZE Size() const override;
  void FillRect(const RECT& rect, COLORREF color) override;
  void Ellipse(const RECT& box, const CanvasPen& pen, std::optional<COLORREF> fill) override;
  void Pie(const RECT& box, double startDegrees, double spanDegrees, const CanvasPen& pen,
           std::optional<COLORREF> fill) override;
  SIZE TextExtent(std::string_view text) override;
  void Text(int x, int y, std::string_view text, COLORREF color, std::optional<COLORREF> background) override;
  bool BlitMono(int x, int y, int width, int height, const MonoImage& image, int sourceX, int sourceY,
                COLORREF zeroColor, COLORREF oneColor, DWORD rop) override;

 private:
  QImage& image_;
};

}  // namespace win::qt
