// The edit control of ES_UPPERCASE: whatever reaches it is kept in upper case.
#include <gtest/gtest.h>

#include "platform/win/automation/user_test_support.h"
#include "platform/win/user/controls.h"
#include "platform/win/user/message_queue.h"

namespace win::testing {
namespace {

class UppercaseEditTest : public UserLayerTest {};

TEST_F(UppercaseEditTest, TypedSetReplacedAndScriptedTextArrivesInUpperCase) {
  int changes = 0;
  RegisterTestClass("Parent", [&](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT*) {
    // The notification code is in the high word of wParam and the control's id in the low word, so
    // only EN_CHANGE is counted, not the EN_UPDATE sent before it.
    if (message == WM_COMMAND && HIWORD(static_cast<DWORD>(wParam)) == EN_CHANGE) ++changes;
    return false;
  });
  const HWND parent = CreateTestWindow("Parent");
  const HWND edit = CreateWindow("EDIT", "c:\\vyr", WS_CHILD | WS_VISIBLE | ES_UPPERCASE | ES_AUTOHSCROLL, 0, 0, 100,
                                 12, parent, reinterpret_cast<HMENU>(3), nullptr, nullptr);
  EXPECT_EQ(EditText(edit), "C:\\VYR") << "the text it is made with";
  SetWindowText(edit, "c:\\apps\\vyr");
  EXPECT_EQ(EditText(edit), "C:\\APPS\\VYR");
  // The -1 is clamped to the text's length, so all 11 characters are selected and the typed letter
  // replaces them. The caret then stands after "X", which is why the next replacement appends.
  SendMessage(edit, EM_SETSEL, 0, -1);
  SendMessage(edit, WM_CHAR, 'x', 0);
  EXPECT_EQ(EditText(edit), "X");
  SendMessage(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("y\xE9"));
  EXPECT_EQ(EditText(edit), "XY\xC9") << "accented letters of the Windows character set too";
  ReplaceEditTextAsTyping(edit, "d:\\new");
  EXPECT_EQ(EditText(edit), "D:\\NEW");
  // One EN_CHANGE each from WM_CHAR, EM_REPLACESEL and ReplaceEditTextAsTyping, which share the
  // same replacing step; WM_SETTEXT goes round it.
  EXPECT_EQ(changes, 3) << "typing, replacing and the script's text notify; setting the text does not";

  // The counterpart: without the style the text keeps its case.
  const HWND plain = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE, 0, 20, 100, 12, parent, nullptr, nullptr, nullptr);
  SetWindowText(plain, "c:\\vyr");
  EXPECT_EQ(EditText(plain), "c:\\vyr");
}

}  // namespace
}  // namespace win::testing
