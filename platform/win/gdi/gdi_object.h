// Drawing objects: brushes, pens, the system font, bitmaps and palettes, named by handles.
#pragma once

#include <vector>

#include "platform/win/gdi/canvas.h"
#include "platform/win/gdi/gdi_types.h"

namespace win {

enum class ObjectKind { Brush, Pen, Font, Bitmap, Palette };

struct GdiObject {
  explicit GdiObject(ObjectKind objectKind) : kind(objectKind) {}

  ObjectKind kind;
  bool stock = false;  // stock objects are never deleted
  // Brushes and pens: the colour (RGB or PALETTEINDEX, resolved when drawn); a hollow
  // brush fills nothing and a hollow pen draws nothing.
  bool hollow = false;
  COLORREF color = 0;
  int width = 1;  // pens, in device pixels
  MonoImage bitmap;
  std::vector<PALETTEENTRY> entries;
};

// The object a handle names, of the kind asked for; null for a handle that names none
// (deleted, never made, or of another kind).
GdiObject* FindObject(const void* handle, ObjectKind kind);
// Registers an object; returns its handle.
void* AddObject(GdiObject object);

// Whether a device context holds the object selected, now or in a state that SaveDC
// keeps; such an object is not deleted.
bool IsSelected(const GdiObject* object);

}  // namespace win

// Stands for GetStockObject: the brushes, pens, system font and default palette that
// every machine has; null for the others.
HGDIOBJ GetStockObject(int index);
// Stands for CreateSolidBrush: a brush of one colour (RGB or PALETTEINDEX).
HBRUSH CreateSolidBrush(COLORREF color);
// Stands for DeleteObject: frees an object; false for stock objects, objects that a
// device context has selected, and handles that name nothing.
BOOL DeleteObject(HGDIOBJ object);
// Stands for GetObject: the BITMAP of a bitmap; the number of bytes copied, 0 on failure.
int GetObject(HGDIOBJ object, int size, LPVOID buffer);

constexpr int PS_SOLID = 0;
constexpr int PS_NULL = 5;
