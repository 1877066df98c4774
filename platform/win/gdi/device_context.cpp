#include "platform/win/gdi/device_context.h"

#include <memory>
#include <unordered_map>

namespace win {
namespace {

std::unordered_map<const void*, std::unique_ptr<DeviceContext>>& Contexts() {
  static std::unordered_map<const void*, std::unique_ptr<DeviceContext>> contexts;
  return contexts;
}

GdiObject* Stock(int index, ObjectKind kind) { return FindObject(GetStockObject(index), kind); }

HDC AddContext(Canvas* canvas) {
  auto context = std::make_unique<DeviceContext>();
  context->canvas = canvas;
  DcState& state = context->state;
  state.brush = Stock(WHITE_BRUSH, ObjectKind::Brush);
  state.pen = Stock(BLACK_PEN, ObjectKind::Pen);
  state.font = Stock(SYSTEM_FONT, ObjectKind::Font);
  state.palette = Stock(DEFAULT_PALETTE, ObjectKind::Palette);
  HDC handle = reinterpret_cast<HDC>(context.get());
  Contexts().emplace(handle, std::move(context));
  return handle;
}

// Sets one value of a device context's state; gives back the value before, or 0 for a
// handle that names no device context.
template <typename Value>
Value ExchangeState(HDC dc, Value DcState::*member, Value value) {
  DeviceContext* context = FindDC(dc);
  if (context == nullptr) return 0;
  const Value previous = context->state.*member;
  context->state.*member = value;
  return previous;
}

bool Holds(const DcState& state, const GdiObject* object) {
  return state.brush == object || state.pen == object || state.font == object || state.bitmap == object ||
         state.palette == object;
}

}  // namespace

DeviceContext* FindDC(HDC dc) {
  const auto it = Contexts().find(dc);
  return it != Contexts().end() ? it->second.get() : nullptr;
}

HDC CreateCanvasDC(Canvas* canvas) { return AddContext(canvas); }

bool IsSelected(const GdiObject* object) {
  for (const auto& [handle, context] : Contexts()) {
    if (Holds(context->state, object)) return true;
    for (const DcState& saved : context->saved)
      if (Holds(saved, object)) return true;
  }
  return false;
}

}  // namespace win

// Stands for CreateCompatibleDC: keeps the initial state of every device context; the
// default 1 x 1 bitmap is left out (a memory device context holds none until one is
// selected), and so is drawing into it.
HDC CreateCompatibleDC(HDC) { return win::AddContext(nullptr); }

// Stands for DeleteDC: the objects it held stay, and can be deleted now.
BOOL DeleteDC(HDC dc) { return win::Contexts().erase(dc) != 0; }

// Stands for SaveDC: keeps the whole state, levels counted from 1.
int SaveDC(HDC dc) {
  win::DeviceContext* context = win::FindDC(dc);
  if (context == nullptr) return 0;
  context->saved.push_back(context->state);
  return static_cast<int>(context->saved.size());
}

// Stands for RestoreDC: keeps levels counted from 1 and negative levels counted back from
// the last saved state.
BOOL RestoreDC(HDC dc, int level) {
  win::DeviceContext* context = win::FindDC(dc);
  if (context == nullptr || level == 0) return FALSE;
  const int count = static_cast<int>(context->saved.size());
  if (level < 0) level = count + 1 + level;
  if (level < 1 || level > count) return FALSE;
  context->state = context->saved[static_cast<size_t>(level - 1)];
  context->saved.resize(static_cast<size_t>(level - 1));
  return TRUE;
}

// Stands for SelectObject: keeps brushes, pens, fonts and bitmaps (a bitmap only into a
// memory device context); palettes go through SelectPalette, as on the platform.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  using win::ObjectKind;
  win::DeviceContext* context = win::FindDC(dc);
  if (context == nullptr) return nullptr;
  win::DcState& state = context->state;
  win::GdiObject** slot = nullptr;
  win::GdiObject* found = nullptr;
  if ((found = win::FindObject(object, ObjectKind::Brush)) != nullptr)
    slot = &state.brush;
  else if ((found = win::FindObject(object, ObjectKind::Pen)) != nullptr)
    slot = &state.pen;
  else if ((found = win::FindObject(object, ObjectKind::Font)) != nullptr)
    slot = &state.font;
  else if ((found = win::FindObject(object, ObjectKind::Bitmap)) != nullptr && context->canvas == nullptr)
    slot = &state.bitmap;
  if (slot == nullptr) return nullptr;
  win::GdiObject* previous = *slot;
  *slot = found;
  return previous;
}

// Stands for SetTextColor: returns the colour before.
COLORREF SetTextColor(HDC dc, COLORREF color) { return win::ExchangeState(dc, &win::DcState::textColor, color); }

// Stands for SetBkColor: returns the colour before.
COLORREF SetBkColor(HDC dc, COLORREF color) { return win::ExchangeState(dc, &win::DcState::backgroundColor, color); }

// Stands for SetBkMode: OPAQUE or TRANSPARENT; returns the mode before, 0 on failure.
int SetBkMode(HDC dc, int mode) {
  if (mode != OPAQUE && mode != TRANSPARENT) return 0;
  return win::ExchangeState(dc, &win::DcState::backgroundMode, mode);
}
