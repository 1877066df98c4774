// Logical palettes. The devices are true-colour ones, so realizing a palette maps nothing:
// a palette only gives PALETTEINDEX colours their RGB values.
#include <cstring>

#include "platform/win/gdi/palette.h"

#include "platform/win/gdi/device_context.h"

namespace win {

COLORREF ResolveColor(const DcState& state, COLORREF color) {
  const COLORREF rgb = color & 0x00FFFFFF;
  if ((color >> 24) != 0x01) return rgb;
  const std::vector<PALETTEENTRY>& entries = state.palette->entries;
  const WORD index = static_cast<WORD>(color & 0xFFFF);
  const PALETTEENTRY& entry = index < entries.size() ? entries[index] : entries.front();
  return RGB(entry.peRed, entry.peGreen, entry.peBlue);
}

}  // namespace win

// Stands for CreatePalette: keeps the entries and their flags (PC_RESERVED marks entries
// meant for animation, which changes nothing on a true-colour device); version 0x300 and
// 1 to 256 entries.
HPALETTE CreatePalette(const LOGPALETTE* description) {
  if (description == nullptr || description->palVersion != 0x300 || description->palNumEntries == 0 ||
      description->palNumEntries > 256)
    return nullptr;
  win::GdiObject palette{win::ObjectKind::Palette};
  palette.entries.resize(description->palNumEntries);
  std::memcpy(palette.entries.data(), description->palPalEntry, palette.entries.size() * sizeof(PALETTEENTRY));
  return static_cast<HPALETTE>(win::AddObject(std::move(palette)));
}

// Stands for SelectPalette: keeps the palette before as the result; foreground and
// background mean the same on a true-colour device.
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL) {
  win::DeviceContext* context = win::FindDC(dc);
  win::GdiObject* selected = win::FindObject(palette, win::ObjectKind::Palette);
  if (context == nullptr || selected == nullptr) return nullptr;
  win::GdiObject* previous = context->state.palette;
  context->state.palette = selected;
  return reinterpret_cast<HPALETTE>(previous);
}

// Stands for RealizePalette: every entry counts as mapped.
UINT RealizePalette(HDC dc) {
  const win::DeviceContext* context = win::FindDC(dc);
  return context != nullptr ? static_cast<UINT>(context->state.palette->entries.size()) : 0;
}
