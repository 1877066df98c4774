// Files dropped on a window from the desktop.
#pragma once

#include <string>
#include <vector>

#include "platform/win/user/window.h"

// Stands for DragAcceptFiles: sets or clears WS_EX_ACCEPTFILES on the window.
void DragAcceptFiles(HWND window, BOOL accept);
// Stands for DragQueryFile: the number of files for index 0xFFFFFFFF, else the name's
// length, copied when a buffer is given.
UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size);
// Stands for DragFinish: frees the drop.
void DragFinish(HDROP drop);

namespace win {

// Drops files on a window as the desktop would: a window that accepts files (or whose
// top-level window does) gets WM_DROPFILES posted; any other refuses them. Gives whether
// the drop was taken.
bool DropFiles(HWND window, const std::vector<std::string>& paths);

}  // namespace win
