// Drawing: rectangles, ellipses and pies, text, and copies of bitmaps.
#pragma once

#include "platform/win/gdi/gdi_types.h"

// Stands for GetSysColor: the colours of the platform's default scheme.
COLORREF GetSysColor(int index);
// Stands for FillRect: fills the rectangle (without its right and bottom edges) with a
// brush, or with a system colour given as its index plus one.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// Stands for Ellipse: the ellipse inscribed in the rectangle, filled with the selected
// brush and outlined with the selected pen.
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
// Stands for Pie: the wedge of that ellipse from the radial through (xStart, yStart)
// counter-clockwise to the radial through (xEnd, yEnd); the whole ellipse when both lie
// on one radial.
BOOL Pie(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
// Stands for TextOut: count characters of text with the top left of their cells at (x, y).
BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int count);
// Stands for GetTextExtent: the width in the low word, the height in the high word.
DWORD GetTextExtent(HDC dc, LPCSTR text, int count);
// Stands for DrawText: a line of text placed in a rectangle; returns its height.
int DrawText(HDC dc, LPCSTR text, int count, RECT* rect, UINT format);
// Stands for BitBlt: combines a rectangle of the bitmap selected in a memory device
// context with the destination by a raster operation.
BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop);
