/*
 * Carries out GDI-style drawing calls on a QImage. Calls that paint open their own QPainter and
 * end it on return, so no pen, brush or mode passes from one call to the next. Colours arrive as
 * COLORREF and text as bytes, both turned into Qt's types on the way in. Measuring and drawing
 * text share one font helper, so the extent reported fits what is drawn.
 */
#include "platform/win/qt/image_canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "platform/win/qt/classic_look.h"
#include "platform/win/qt/text_codec.h"

namespace win::qt {
namespace {

QColor ToQColor(COLORREF color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }

// GDI's rectangles leave out their right and bottom edges: a figure inscribed in one
// spans right - left pixels, where Qt's would span one more.
QRectF FigureRect(const RECT& box) {
  // A box from 10 to 20 gets the width 9, so a one-pixel outline covers pixels 10 to 19.
  return QRectF(box.left, box.top, box.right - box.left - 1, box.bottom - box.top - 1);
}

void SetPenAndBrush(QPainter& painter, const CanvasPen& pen, std::optional<COLORREF> fill) {
  if (pen.visible) {
    QPen qtPen(ToQColor(pen.color));
    // A width of 0 still draws: Qt takes it as a cosmetic pen of one pixel.
    qtPen.setWidth(pen.width);
    painter.setPen(qtPen);
  } else {
    painter.setPen(Qt::NoPen);
  }
  painter.setBrush(fill ? QBrush(ToQColor(*fill)) : QBrush(Qt::NoBrush));
}

// The source is the two-coloured bitmap, the destination what the image holds already. DSNA
// inverts the source before the AND: a white source pixel turns the destination black, a black one
// leaves it alone.
std::optional<QPainter::CompositionMode> CompositionOf(DWORD rop) {
  switch (rop) {
    case SRCCOPY: return QPainter::CompositionMode_Source;
    case SRCPAINT: return QPainter::RasterOp_SourceOrDestination;
    case SRCAND: return QPainter::RasterOp_SourceAndDestination;
    case SRCINVERT: return QPainter::RasterOp_SourceXorDestination;
    case DSNA: return QPainter::RasterOp_NotSourceAndDestination;
    default: return std::nullopt;
  }
}

QFont TextFont() {
  QFont font = SystemFont();
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

}  // namespace

SIZE ImageCanvas::Size() const { return {image_.width(), image_.height()}; }

void ImageCanvas::FillRect(const RECT& rect, COLORREF color) {
  QPainter painter(&image_);
  painter.fillRect(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top), ToQColor(color));
}

void ImageCanvas::Ellipse(const RECT& box, const CanvasPen& pen, std::optional<COLORREF> fill) {
  QPainter painter(&image_);
  SetPenAndBrush(painter, pen, fill);
  painter.drawEllipse(FigureRect(box));
}

void ImageCanvas::Pie(const RECT& box, double startDegrees, double spanDegrees, const CanvasPen& pen,
                      std::optional<COLORREF> fill) {
  QPainter painter(&image_);
  SetPenAndBrush(painter, pen, fill);
  const QRectF rect = FigureRect(box);
  QPainterPath wedge;
  wedge.moveTo(rect.center());
  // Qt counts degrees counterclockwise from three o'clock, so a start of 90 and a span of 90 give
  // the upper left quarter. The arc is joined to the centre by a line, and closing the path adds
  // the other radius.
  wedge.arcTo(rect, startDegrees, spanDegrees);
  wedge.closeSubpath();
  painter.drawPath(wedge);
}

SIZE ImageCanvas::TextExtent(std::string_view text) {
  const QFontMetrics metrics(TextFont());
  return {metrics.horizontalAdvance(DecodeText(text)), metrics.height()};
}

void ImageCanvas::Text(int x, int y, std::string_view text, COLORREF color, std::optional<COLORREF> background) {
  QPainter painter(&image_);
  const QFont font = TextFont();
  painter.setFont(font);
  const QFontMetrics metrics(font);
  const QString decoded = DecodeText(text);
  if (background)
    painter.fillRect(QRect(x, y, metrics.horizontalAdvance(decoded), metrics.height()), ToQColor(*background));
  painter.setPen(ToQColor(color));
  // Qt places text by its baseline, while y is the top of the line: with an ascent of 10, text at
  // y = 5 has its baseline at 15.
  painter.drawText(QPoint(x, y + metrics.ascent()), decoded);
}

bool ImageCanvas::BlitMono(int x, int y, int width, int height, const MonoImage& image, int sourceX, int sourceY,
                           COLORREF zeroColor, COLORREF oneColor, DWORD rop) {
  const std::optional<QPainter::CompositionMode> mode = CompositionOf(rop);
  if (!mode) return false;
  // Only the part of the request that lies inside the bitmap is copied.
  if (sourceX < 0 || sourceY < 0) return false;
  // With an image 16 wide, sourceX 12 and width 8, only 4 columns are left to copy. Nothing left
  // counts as success.
  width = std::min(width, image.width - sourceX);
  height = std::min(height, image.height - sourceY);
  if (width <= 0 || height <= 0) return true;
  QImage mono(width, height, QImage::Format_Mono);
  // The pixel values are indexes into this table, so zeroColor must come first.
  mono.setColorTable({ToQColor(zeroColor).rgb(), ToQColor(oneColor).rgb()});
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column)
      mono.setPixel(column, row,
                    image.pixels[static_cast<size_t>(sourceY + row) * static_cast<size_t>(image.width) +
                                 static_cast<size_t>(sourceX + column)]);
  QPainter painter(&image_);
  painter.setCompositionMode(*mode);
  painter.drawImage(QPoint(x, y), mono);
  return true;
}

}  // namespace win::qt
