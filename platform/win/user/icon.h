// Icons and cursors: the program's icon resources, the system's icons and cursors.
#pragma once

#include <span>

#include "platform/win/user/window.h"

// The system's icons and cursors, by the numbers that name them.
inline const LPCSTR IDI_APPLICATION = MAKEINTRESOURCE(32512);
inline const LPCSTR IDI_HAND = MAKEINTRESOURCE(32513);
inline const LPCSTR IDI_QUESTION = MAKEINTRESOURCE(32514);
inline const LPCSTR IDI_EXCLAMATION = MAKEINTRESOURCE(32515);
inline const LPCSTR IDI_ASTERISK = MAKEINTRESOURCE(32516);
inline const LPCSTR IDC_ARROW = MAKEINTRESOURCE(32512);
inline const LPCSTR IDC_IBEAM = MAKEINTRESOURCE(32513);
inline const LPCSTR IDC_WAIT = MAKEINTRESOURCE(32514);

namespace win {

// An icon resource: a 16-colour image and a black-and-white one of the same size, each a
// row of characters per line of pixels. Colour image: '0' to '9' and 'A' to 'F' are the
// sixteen colours of the old standard palette in their order (0 black, 7 light grey,
// 8 dark grey, F white, ...); black-and-white image: '#' black, 'o' white. In both, '.'
// is transparent.
struct IconResource {
  UINT id;
  int width;
  int height;
  std::span<const char* const> colourRows;
  std::span<const char* const> monoRows;
};

// The program's icon resources. A program that loads icons defines it.
std::span<const IconResource> ModuleIconTable();

// What an icon handle stands for: one of the program's icons, or a system icon's number.
const IconResource* IconResourceOf(HICON icon);
UINT SystemIconOf(HICON icon);
// A cursor handle's system cursor number.
UINT SystemCursorOf(HCURSOR cursor);

}  // namespace win

// Stands for LoadIcon: the program's icon resources, and with a null instance the system
// icons IDI_*.
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
// Stands for LoadCursor: the system cursors IDC_ARROW, IDC_IBEAM and IDC_WAIT; the program
// has no cursors of its own.
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
// Stands for SetCursor: the host shows the cursor over the program's windows.
HCURSOR SetCursor(HCURSOR cursor);
// Stands for GetCursor: the cursor SetCursor set last.
HCURSOR GetCursor();
