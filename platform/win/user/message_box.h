// Message boxes as windows: the modal box with its icon, text and buttons.
#pragma once

#include "platform/win/user/user_host.h"

constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_DEFMASK = 0x0F00;
constexpr UINT MB_SYSTEMMODAL = 0x1000;

namespace win {

// Shows a modal message box and gives the button chosen: the box that ::MessageBox
// shows once the window layer's user host is installed.
int ShowMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// The user host of a program with windows: real message boxes, beeps through the display
// host, and the wait cursor.
UserHost& WindowUserHost();

}  // namespace win
