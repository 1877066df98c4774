// Monochrome bitmaps: the program's bitmap resources and bitmaps made from bits.
#pragma once

#include <span>

#include "platform/win/gdi/gdi_types.h"

namespace win {

// A bitmap resource: a row of characters per line of pixels, from the top; '#' is a 1
// bit (white where it is shown), any other character a 0 bit (black).
struct BitmapResource {
  UINT id;
  int width;
  int height;
  std::span<const char* const> rows;
};

// The program's bitmap resources. A program that loads bitmaps defines it.
std::span<const BitmapResource> ModuleBitmapTable();

}  // namespace win

// Stands for LoadBitmap: one of the program's bitmaps by its number; null when there is
// none.
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);
