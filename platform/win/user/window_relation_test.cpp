// How windows stand to each other: owners, client coordinates on the screen, messages to
// every top-level window, procedures bound to the instance.
#include "platform/win/user/window_relation.h"

#include <gtest/gtest.h>

#include "platform/win/automation/user_test_support.h"
#include "platform/win/user/dialog.h"
#include "platform/win/user/message_queue.h"
#include "platform/win/user/proc_instance.h"

namespace win::testing {
namespace {

class WindowRelationTest : public UserLayerTest {};

// Answers only WM_INITDIALOG with a nonzero value, so the other messages count as unhandled and
// fall to the dialog's default processing.
BOOL QuietDialog(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

TEST_F(WindowRelationTest, OwnersChildrenAndClientOriginsOnTheScreen) {
  const HWND main = CreateTestWindow();
  MoveWindow(main, 30, 40, 400, 300, FALSE);
  // The template is named by number, and main, passed as the parent, becomes the dialog's owner
  // rather than its parent.
  const HWND dialog = CreateDialogParam(nullptr, MAKEINTRESOURCE(50), main, QuietDialog, 0);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(GetWindow(dialog, GW_OWNER), main);
  EXPECT_EQ(GetWindow(main, GW_OWNER), nullptr);
  const HWND first = GetWindow(dialog, GW_CHILD);
  EXPECT_EQ(GetDlgCtrlID(first), -1) << "the label comes first in the template";
  // Children are linked in creation order, which follows the template: the label with id -1, then
  // the control with id 10.
  EXPECT_EQ(GetDlgCtrlID(GetWindow(first, GW_HWNDNEXT)), 10);

  // The client area's corner is the window's corner moved by the frame and caption.
  POINT corner{0, 0};
  ASSERT_TRUE(ClientToScreen(main, &corner));
  const WindowInfo* info = GetWindowInfo(main);
  // A client point of (0, 0) becomes the window's left edge plus the client area's offset within
  // the window rectangle.
  EXPECT_EQ(corner.x, 30 + info->client.left);
  EXPECT_EQ(corner.y, 40 + info->client.top);
  // A control's client area lies inside its dialog's.
  const HWND edit = GetDlgItem(dialog, 10);
  // inDialog starts at zero so that the conversion turns it into the screen origin of the dialog's
  // client area, the base for the sums below.
  POINT inEdit{2, 3}, inDialog{0, 0};
  ClientToScreen(edit, &inEdit);
  ClientToScreen(dialog, &inDialog);
  const WindowInfo* editInfo = GetWindowInfo(edit);
  // A child's rect is in its parent's client coordinates, so it is added to the dialog's origin.
  // The control's own client offset and the point's 2 follow.
  EXPECT_EQ(inEdit.x, inDialog.x + editInfo->rect.left + editInfo->client.left + 2);
  EXPECT_EQ(inEdit.y, inDialog.y + editInfo->rect.top + editInfo->client.top + 3);
  ScreenToClient(edit, &inEdit);
  EXPECT_EQ(inEdit.x, 2);
  EXPECT_EQ(inEdit.y, 3);
  // A null handle names no window, so the conversion fails and leaves the point as it was.
  EXPECT_FALSE(ClientToScreen(nullptr, &inEdit));
  DestroyWindow(dialog);
}

TEST_F(WindowRelationTest, BroadcastReachesEveryTopLevelWindowAndNoChild) {
  std::vector<HWND> reached;
  RegisterTestClass("Listener", [&](HWND window, UINT message, WPARAM, LPARAM, LRESULT*) {
    if (message == WM_USER + 7) reached.push_back(window);
    return false;
  });
  const HWND first = CreateTestWindow("Listener");
  const HWND second = CreateTestWindow("Listener");
  // The child shares the recording class, so it would show up in the list if the broadcast got to
  // it.
  const HWND child = CreateWindow("Listener", "", WS_CHILD, 0, 0, 10, 10, first, nullptr, nullptr, nullptr);
  ShowWindow(second, SW_HIDE);  // hidden windows are reached too
  EXPECT_EQ(SendMessage(HWND_BROADCAST, WM_USER + 7, 0, 0), 0);
  // The count together with the two searches below proves that each window got the message exactly
  // once.
  EXPECT_EQ(reached.size(), 2u);
  EXPECT_NE(std::find(reached.begin(), reached.end(), first), reached.end());
  EXPECT_NE(std::find(reached.begin(), reached.end(), second), reached.end());
  EXPECT_EQ(std::find(reached.begin(), reached.end(), child), reached.end());
  reached.clear();
  // Posting only queues the message, so the list stays empty until the loop below dispatches it.
  EXPECT_TRUE(PostMessage(HWND_BROADCAST, WM_USER + 7, 0, 0));
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  EXPECT_EQ(reached.size(), 2u);
}

TEST_F(WindowRelationTest, BoundProceduresAreCountedUntilReleased) {
  // The count is compared with its starting value, so procedures bound earlier do not disturb the
  // result.
  const int before = BoundProcedureCount();
  const DLGPROC bound = MakeProcInstance(QuietDialog, nullptr);
  // Binding hands back the very same pointer, so the count is the only trace of it.
  EXPECT_EQ(bound, &QuietDialog);
  EXPECT_EQ(BoundProcedureCount(), before + 1);
  FreeProcInstance(bound);
  EXPECT_EQ(BoundProcedureCount(), before);
}

}  // namespace
}  // namespace win::testing
