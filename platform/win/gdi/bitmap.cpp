#include "platform/win/gdi/bitmap.h"

#include "platform/win/gdi/gdi_object.h"

// Stands for CreateBitmap: keeps monochrome bitmaps (one plane, a bit a pixel) and their
// row layout; colour bitmaps are left out.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, LPCVOID bits) {
  if (width <= 0 || height <= 0 || planes != 1 || bitsPerPixel != 1 || width > 0x7FFF || height > 0x7FFF)
    return nullptr;
  win::GdiObject bitmap{win::ObjectKind::Bitmap};
  bitmap.bitmap.width = width;
  bitmap.bitmap.height = height;
  bitmap.bitmap.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  if (bits != nullptr) {
    const auto* rows = static_cast<const BYTE*>(bits);
    const size_t rowBytes = (static_cast<size_t>(width) + 15) / 16 * 2;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        bitmap.bitmap.pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
            (rows[static_cast<size_t>(y) * rowBytes + static_cast<size_t>(x) / 8] >> (7 - x % 8)) & 1;
  }
  return static_cast<HBITMAP>(win::AddObject(std::move(bitmap)));
}
