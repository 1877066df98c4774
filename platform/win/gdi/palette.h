// Logical palettes and the colours that name their entries.
#pragma once

#include "platform/win/gdi/gdi_types.h"

// Stands for CreatePalette: a logical palette from its description; null on failure.
HPALETTE CreatePalette(const LOGPALETTE* description);
// Stands for SelectPalette: selects a logical palette; returns the one before.
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
// Stands for RealizePalette: the number of entries of the selected palette.
UINT RealizePalette(HDC dc);
