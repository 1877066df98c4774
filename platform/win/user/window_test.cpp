// Windows, the queue and the edit control: the platform behaviour the programs rely on.
#include <gtest/gtest.h>

#include "platform/win/automation/user_test_support.h"
#include "platform/win/user/controls.h"
#include "platform/win/user/keyboard.h"
#include "platform/win/user/menu.h"
#include "platform/win/user/message_queue.h"
#include "platform/win/user/paint.h"

namespace win::testing {
namespace {

class WindowTest : public UserLayerTest {};

TEST_F(WindowTest, CreationSendsItsMessagesInOrderAndCreateFailureGivesNoWindow) {
  std::vector<UINT> seen;
  bool refuse = false;
  // The handler returns true to give its own answer through result, and false to leave the message
  // to further handling. It captures refuse by reference, so one class serves both the successful
  // and the failing creation.
  RegisterTestClass("Recorder", [&](HWND, UINT message, WPARAM, LPARAM, LRESULT* result) {
    // Only these messages are recorded, so activation, focus or paint messages may come in between
    // without breaking the expected order.
    if (message == WM_NCCREATE || message == WM_CREATE || message == WM_SIZE || message == WM_SHOWWINDOW ||
        message == WM_DESTROY || message == WM_NCDESTROY)
      seen.push_back(message);
    if (message == WM_CREATE && refuse) {
      *result = -1;
      return true;
    }
    return false;
  });
  const HWND window = CreateTestWindow("Recorder");
  ASSERT_TRUE(window);
  EXPECT_EQ(seen, (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_SHOWWINDOW}));
  EXPECT_EQ(GetActiveWindow(), window);

  seen.clear();
  refuse = true;
  EXPECT_EQ(CreateTestWindow("Recorder"), nullptr);
  // The -1 from WM_CREATE stops creation before WM_SIZE and the show. The window already exists by
  // then, so it still gets both destruction messages.
  EXPECT_EQ(seen, (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
}

TEST_F(WindowTest, ClientAreaLeavesOutFrameCaptionAndMenuBar) {
  // A popup without border, caption or menu has no non-client area, so its client area is the full
  // 100 x 50.
  const HWND plain = CreateWindow("EDIT", "", WS_POPUP, 0, 0, 100, 50, nullptr, nullptr, nullptr, nullptr);
  RECT r;
  GetClientRect(plain, &r);
  EXPECT_EQ(r.right, 100);
  EXPECT_EQ(r.bottom, 50);
  const HWND framed = CreateTestWindow("TestWindow", CreateMenu());
  GetClientRect(framed, &r);
  // A thick frame of 4 on each side; a caption of 20 whose bottom line is the frame's top.
  EXPECT_EQ(r.right, 400 - 2 * 4);
  // Caption and menu bar take 19 each between the two frame edges: 300 - 4 - 19 - 19 - 4 = 254.
  EXPECT_EQ(r.bottom, 300 - 4 - 19 - 19 - 4);
  RECT wanted{0, 0, 200, 100};
  // Works the sum backwards: a 200 x 100 client area needs a window of 208 x 146. The origin moves
  // as well, so the size passed on is the difference of the edges, not right and bottom alone.
  AdjustWindowRect(&wanted, WS_OVERLAPPEDWINDOW, TRUE);
  MoveWindow(framed, 0, 0, wanted.right - wanted.left, wanted.bottom - wanted.top, TRUE);
  GetClientRect(framed, &r);
  EXPECT_EQ(r.right, 200);
  EXPECT_EQ(r.bottom, 100);
}

TEST_F(WindowTest, QueueHandsOutPostedMessagesThenQuitThenPaint) {
  std::vector<std::pair<UINT, WPARAM>> seen;
  RegisterTestClass("Queue", [&](HWND window, UINT message, WPARAM wParam, LPARAM, LRESULT*) {
    if (message == WM_USER || message == WM_PAINT) seen.push_back({message, wParam});
    // BeginPaint and EndPaint validate the window, so it does not ask for painting again. Quitting
    // from here ends the loop only after a paint has been handled.
    if (message == WM_PAINT) {
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      PostQuitMessage(7);
    }
    return false;
  });
  const HWND window = CreateTestWindow("Queue");
  // Showing made the window need painting; the posted messages come first.
  PostMessage(window, WM_USER, 1, 0);
  PostMessage(window, WM_USER, 2, 0);
  // A sent message goes straight to the window procedure, so it is answered while both posted ones
  // still wait.
  EXPECT_EQ(SendMessage(window, WM_GETTEXTLENGTH, 0, 0), 4);
  Script({});
  EXPECT_EQ(RunLoop(), 7);
  EXPECT_EQ(seen, (std::vector<std::pair<UINT, WPARAM>>{{WM_USER, 1}, {WM_USER, 2}, {WM_PAINT, 0}}));
}

TEST_F(WindowTest, DestroyingAParentTakesItsChildrenAndOwnedWindows) {
  std::vector<std::string> order;
  RegisterTestClass("Named", [&](HWND window, UINT message, WPARAM, LPARAM, LRESULT*) {
    // Runs for every message from WM_NCCREATE to WM_NCDESTROY and uses the result unchecked, so
    // the window's state has to be reachable during that whole span.
    const std::string text = GetWindowInfo(window)->text;
    if (message == WM_DESTROY) order.push_back(std::string("destroy ") + text);
    if (message == WM_NCDESTROY) order.push_back(std::string("ncdestroy ") + text);
    return message == WM_DESTROY;
  });
  const HWND parent = CreateWindow("Named", "parent", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  const HWND child = CreateWindow("Named", "child", WS_CHILD, 0, 0, 5, 5, parent, nullptr, nullptr, nullptr);
  // With WS_POPUP the parent argument makes an owner, not a parent, yet GetParent reports the
  // owner for such a window.
  const HWND owned = CreateWindow("Named", "owned", WS_POPUP, 0, 0, 5, 5, parent, nullptr, nullptr, nullptr);
  EXPECT_EQ(GetParent(owned), parent);
  DestroyWindow(parent);
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(IsWindow(owned));
  // The owned window is gone completely before its owner gets WM_DESTROY. The child's two messages
  // then fall between the parent's own, so WM_DESTROY runs from the top down and WM_NCDESTROY from
  // the bottom up.
  EXPECT_EQ(order, (std::vector<std::string>{"destroy owned", "ncdestroy owned", "destroy parent", "destroy child",
                                             "ncdestroy child", "ncdestroy parent"}));
}

// Gives each edit test a parent window that counts the change notices its controls send.
class EditTest : public UserLayerTest {
 protected:
  void SetUp() override {
    UserLayerTest::SetUp();
    RegisterTestClass("Parent", [this](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT*) {
      // The high word of wParam holds the notification code, and the low word holds the control
      // id.
      if (message == WM_COMMAND && HIWORD(static_cast<DWORD>(wParam)) == EN_CHANGE) ++changes;
      return false;
    });
    parent = CreateTestWindow("Parent");
  }
  // For a child window the menu argument is the control id, here 1.
  HWND Edit(DWORD style) {
    return CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | style, 0, 0, 100, 100, parent, reinterpret_cast<HMENU>(1),
                        nullptr, nullptr);
  }
  // Equal start and end put the caret behind the last character with nothing selected, so the
  // replacement inserts and removes nothing. After the first 26-character line, for example, both
  // are 26.
  void Append(HWND edit, const char* text) {
    const int n = GetWindowTextLength(edit);
    SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(n), n);
    SendMessage(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text));
  }
  HWND parent = nullptr;
  int changes = 0;
};

TEST_F(EditTest, AppendsGoToTheEndByteForByteWhateverWasSelected) {
  const HWND log = Edit(ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY | WS_VSCROLL);
  Append(log, "Starting dump of file...\r\n");
  Append(log, "*");
  Append(log, "*");
  // Append sets the selection anew, so characters 3 to 9 must survive the next call.
  SendMessage(log, EM_SETSEL, 3, 9);  // a selection in the middle, as a person makes one
  Append(log, "\r\nFinished dump of file\r\n");
  EXPECT_EQ(EditText(log), "Starting dump of file...\r\n**\r\nFinished dump of file\r\n");
  int start = 0, end = 0;
  EditSelection(log, &start, &end);
  // Inserting leaves an empty selection behind the new text, here at 53.
  EXPECT_EQ(start, static_cast<int>(EditText(log).size()));
  EXPECT_EQ(end, start);
  // Each of the four appends notifies the parent once, even on a read-only control, and setting
  // the selection does not count as a change.
  EXPECT_EQ(changes, 4);
  SetWindowText(log, "");
  EXPECT_EQ(GetWindowTextLength(log), 0);
}

TEST_F(EditTest, PositionsPast64KiBKeepTheirPlace) {
  const HWND log = Edit(ES_MULTILINE | ES_READONLY);
  // 70000 does not fit in 16 bits. A position cut to its low word would be 4464, and the appended
  // text would land in the middle.
  const std::string big(70000, '*');
  SetWindowText(log, big.c_str());
  Append(log, "end");
  EXPECT_EQ(EditText(log).substr(70000), "end");
}

TEST_F(EditTest, TypingEditsAWritableControlAndNotAReadOnlyOne) {
  const HWND field = Edit(0);
  const HWND log = Edit(ES_MULTILINE | ES_READONLY);
  // The field goes from "abc" to "ab" at the backspace and ends as "abd". Home and Delete below
  // then take off the "a".
  for (const WPARAM ch : {WPARAM{'a'}, WPARAM{'b'}, WPARAM{'c'}, WPARAM{VK_BACK}, WPARAM{'d'}}) {
    SendMessage(field, WM_CHAR, ch, 0);
    SendMessage(log, WM_CHAR, ch, 0);
  }
  // Home and Delete produce no character, so they are sent as key presses instead of WM_CHAR.
  SendMessage(field, WM_KEYDOWN, VK_HOME, 0);
  SendMessage(field, WM_KEYDOWN, VK_DELETE, 0);
  EXPECT_EQ(EditText(field), "bd");
  EXPECT_EQ(EditText(log), "");
}

}  // namespace
}  // namespace win::testing
