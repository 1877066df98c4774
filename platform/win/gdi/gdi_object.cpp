#include "platform/win/gdi/gdi_object.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <unordered_map>

namespace win {
namespace {

std::unordered_map<const void*, std::unique_ptr<GdiObject>>& Objects() {
  static std::unordered_map<const void*, std::unique_ptr<GdiObject>> objects;
  return objects;
}

// The 20 colours every palette device reserves, in the default palette's order.
std::vector<PALETTEENTRY> DefaultPaletteEntries() {
  static constexpr BYTE kColours[20][3] = {{0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},
                                           {0, 0, 128},     {128, 0, 128},   {0, 128, 128},   {192, 192, 192},
                                           {192, 220, 192}, {166, 202, 240}, {255, 251, 240}, {160, 160, 164},
                                           {128, 128, 128}, {255, 0, 0},     {0, 255, 0},     {255, 255, 0},
                                           {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
  std::vector<PALETTEENTRY> entries;
  for (const auto& colour : kColours) entries.push_back({colour[0], colour[1], colour[2], 0});
  return entries;
}

GdiObject Stock(ObjectKind kind) {
  GdiObject object{kind};
  object.stock = true;
  return object;
}

GdiObject StockBrush(COLORREF color, bool hollow) {
  GdiObject brush = Stock(ObjectKind::Brush);
  brush.color = color;
  brush.hollow = hollow;
  return brush;
}

GdiObject StockPen(COLORREF color, bool hollow) {
  GdiObject pen = Stock(ObjectKind::Pen);
  pen.color = color;
  pen.hollow = hollow;
  return pen;
}

}  // namespace

GdiObject* FindObject(const void* handle, ObjectKind kind) {
  const auto it = Objects().find(handle);
  return it != Objects().end() && it->second->kind == kind ? it->second.get() : nullptr;
}

void* AddObject(GdiObject object) {
  auto owned = std::make_unique<GdiObject>(std::move(object));
  void* handle = owned.get();
  Objects().emplace(handle, std::move(owned));
  return handle;
}

}  // namespace win

// Stands for GetStockObject: keeps the brushes, pens, the system font and the default
// palette (the 20 reserved colours); the other stock fonts are left out.
HGDIOBJ GetStockObject(int index) {
  using win::ObjectKind;
  static void* const stock[] = {
      win::AddObject(win::StockBrush(RGB(255, 255, 255), false)),  // WHITE_BRUSH
      win::AddObject(win::StockBrush(RGB(192, 192, 192), false)),  // LTGRAY_BRUSH
      win::AddObject(win::StockBrush(RGB(128, 128, 128), false)),  // GRAY_BRUSH
      win::AddObject(win::StockBrush(RGB(64, 64, 64), false)),     // DKGRAY_BRUSH
      win::AddObject(win::StockBrush(RGB(0, 0, 0), false)),        // BLACK_BRUSH
      win::AddObject(win::StockBrush(0, true)),                    // NULL_BRUSH
      win::AddObject(win::StockPen(RGB(255, 255, 255), false)),    // WHITE_PEN
      win::AddObject(win::StockPen(RGB(0, 0, 0), false)),          // BLACK_PEN
      win::AddObject(win::StockPen(0, true)),                      // NULL_PEN
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      win::AddObject(win::Stock(ObjectKind::Font)),  // SYSTEM_FONT
      nullptr,
      win::AddObject([] {
        win::GdiObject palette = win::Stock(ObjectKind::Palette);
        palette.entries = win::DefaultPaletteEntries();
        return palette;
      }()),  // DEFAULT_PALETTE
  };
  if (index < 0 || static_cast<size_t>(index) >= std::size(stock)) return nullptr;
  return stock[index];
}

// Stands for CreateSolidBrush: keeps RGB and PALETTEINDEX colours, resolved when the brush
// is used, against the palette selected then.
HBRUSH CreateSolidBrush(COLORREF color) {
  win::GdiObject brush{win::ObjectKind::Brush};
  brush.color = color;
  return static_cast<HBRUSH>(win::AddObject(std::move(brush)));
}

// Stands for DeleteObject: keeps the refusal for stock objects; an object still selected
// is refused too, where the platform would leave the device context with a dangling one.
BOOL DeleteObject(HGDIOBJ object) {
  const auto it = win::Objects().find(object);
  if (it == win::Objects().end() || it->second->stock || win::IsSelected(it->second.get())) return FALSE;
  win::Objects().erase(it);
  return TRUE;
}

// Stands for GetObject: keeps bitmaps (type 0, one plane, a bit a pixel, rows of whole
// words, no bits pointer); the other kinds are left out.
int GetObject(HGDIOBJ object, int size, LPVOID buffer) {
  const win::GdiObject* bitmap = win::FindObject(object, win::ObjectKind::Bitmap);
  if (bitmap == nullptr || buffer == nullptr || size <= 0) return 0;
  const BITMAP description{
      0, bitmap->bitmap.width, bitmap->bitmap.height, (bitmap->bitmap.width + 15) / 16 * 2, 1, 1, nullptr};
  const int count = std::min(size, static_cast<int>(sizeof description));
  std::memcpy(buffer, &description, static_cast<size_t>(count));
  return count;
}
