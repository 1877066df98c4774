// Every dialog of setup starts in the middle of its owner's client area.
#include "platform/win/user/window_relation.h"
#include "setup/setup.h"

void CenterOverOwner(HWND hDlg) {
  const HWND owner = GetWindow(hDlg, GW_OWNER);
  RECT client, dialog;
  GetClientRect(owner, &client);
  POINT topLeft{client.left, client.top}, bottomRight{client.right, client.bottom};
  ClientToScreen(owner, &topLeft);
  ClientToScreen(owner, &bottomRight);
  GetWindowRect(hDlg, &dialog);
  const int clientWidth = bottomRight.x - topLeft.x, clientHeight = bottomRight.y - topLeft.y;
  const int width = dialog.right - dialog.left, height = dialog.bottom - dialog.top;
  // Divisions truncate toward zero: a dialog larger than the area sticks out evenly.
  MoveWindow(hDlg, topLeft.x + (clientWidth - width) / 2, topLeft.y + (clientHeight - height) / 2, width, height,
             FALSE);
}
