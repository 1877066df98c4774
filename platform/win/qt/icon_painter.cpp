/*
 * Turns an icon handle into a QImage on a transparent ground. IconImage looks for the program's
 * own resource first and asks for a system icon's number only when there is none. A resource is
 * decoded from rows of hex digits through the sixteen-colour palette, while a system icon is
 * painted afresh at 32 x 32 on each call. A null handle, or one that is neither kind, gives a null
 * image.
 */
#include "platform/win/qt/icon_painter.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/win/user/icon.h"

namespace win::qt {
namespace {

// The sixteen colours of the old standard palette, in their order.
constexpr QRgb kPalette[16] = {0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080,
                               0xFF008080, 0xFFC0C0C0, 0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00,
                               0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};

QImage ResourceImage(const IconResource& icon) {
  QImage image(icon.width, icon.height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  // A missing row or one that ends early is allowed: the pixels it doesn't reach stay transparent.
  for (int y = 0; y < icon.height && static_cast<size_t>(y) < icon.colourRows.size(); ++y) {
    const char* row = icon.colourRows[static_cast<size_t>(y)];
    for (int x = 0; x < icon.width && row[x]; ++x) {
      const char c = row[x];
      // Stays -1 for any character but 0 to 9 and capital A to F, which leaves the pixel
      // transparent. 'C' gives 12, bright blue.
      int index = -1;
      if (c >= '0' && c <= '9') index = c - '0';
      if (c >= 'A' && c <= 'F') index = c - 'A' + 10;
      if (index >= 0) image.setPixel(x, y, kPalette[index]);
    }
  }
  return image;
}

// The system's icons, drawn as our own pictures of the old kinds: a stop sign, an
// exclamation mark, a question mark, an information sign and an application window.
QImage SystemImage(UINT id) {
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setBold(true);
  font.setPixelSize(22);
  p.setFont(font);
  const QRectF disc(2, 2, 28, 28);
  auto sign = [&](const QColor& fill, const QColor& ink, const QString& mark) {
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(fill);
    p.drawEllipse(disc);
    p.setPen(ink);
    p.drawText(disc, Qt::AlignCenter, mark);
  };
  switch (id) {
    case 32513: {  // stop
      QPainterPath octagon;
      // The length cut off each corner of the 28-unit square. It leaves straight sides of 11
      // against slanted ones of about 12, close to a regular octagon.
      const double k = 8.5;
      octagon.moveTo(2 + k, 2);
      octagon.lineTo(30 - k, 2);
      octagon.lineTo(30, 2 + k);
      octagon.lineTo(30, 30 - k);
      octagon.lineTo(30 - k, 30);
      octagon.lineTo(2 + k, 30);
      octagon.lineTo(2, 30 - k);
      octagon.lineTo(2, 2 + k);
      octagon.closeSubpath();
      p.setPen(QPen(Qt::black, 1.5));
      p.setBrush(QColor(0xFF, 0, 0));
      p.drawPath(octagon);
      p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(10, 10), QPointF(22, 22));
      p.drawLine(QPointF(22, 10), QPointF(10, 22));
      break;
    }
    case 32514: sign(Qt::white, QColor(0, 0, 0x80), QStringLiteral("?")); break;
    case 32515: sign(QColor(0xFF, 0xFF, 0), Qt::black, QStringLiteral("!")); break;
    case 32516: sign(Qt::white, QColor(0, 0, 0xFF), QStringLiteral("i")); break;
    // Any other number lands here too, so each system icon has a picture.
    default:  // the application icon: a window with its caption
      p.setPen(Qt::black);
      p.setBrush(Qt::white);
      // The half coordinates put the one-pixel outline on pixel centres, which keeps it sharp
      // under antialiasing.
      p.drawRect(QRectF(3.5, 5.5, 25, 21));
      p.fillRect(QRectF(4, 6, 24, 5), QColor(0, 0, 0x80));
      break;
  }
  return image;
}

}  // namespace

QImage IconImage(HICON icon) {
  if (!icon) return {};
  if (const IconResource* resource = IconResourceOf(icon)) return ResourceImage(*resource);
  // A number of 0 means that the handle is no system icon.
  if (const UINT id = SystemIconOf(icon)) return SystemImage(id);
  return {};
}

}  // namespace win::qt
