// LoadBitmap alone, so that only programs that load bitmaps need a bitmap table.
#include <cstdint>
#include <cstring>

#include "platform/win/gdi/bitmap.h"
#include "platform/win/gdi/gdi_object.h"

// Stands for LoadBitmap: keeps the program's bitmaps by number (a name given as a number,
// below 0x10000); bitmaps named by text and the system's bitmaps are left out.
HBITMAP LoadBitmap(HINSTANCE, LPCSTR name) {
  const auto id = reinterpret_cast<std::uintptr_t>(name);
  if (id == 0 || id >= 0x10000) return nullptr;
  for (const win::BitmapResource& resource : win::ModuleBitmapTable()) {
    if (resource.id != id) continue;
    if (resource.width <= 0 || resource.height <= 0 || resource.rows.size() != static_cast<size_t>(resource.height))
      return nullptr;
    win::GdiObject bitmap{win::ObjectKind::Bitmap};
    bitmap.bitmap.width = resource.width;
    bitmap.bitmap.height = resource.height;
    for (const char* row : resource.rows) {
      const size_t length = std::strlen(row);
      for (size_t x = 0; x < static_cast<size_t>(resource.width); ++x)
        bitmap.bitmap.pixels.push_back(x < length && row[x] == '#' ? 1 : 0);
    }
    return static_cast<HBITMAP>(win::AddObject(std::move(bitmap)));
  }
  return nullptr;
}
