// The journal's escaping and the log events.
#include <gtest/gtest.h>

#include "platform/win/automation/user_test_support.h"
#include "platform/win/user/controls.h"
#include "platform/win/user/driver.h"

namespace win::testing {
namespace {

class AutomationTest : public UserLayerTest {};

// The NUL case gives its length, 9, because a plain literal would end at the NUL. The last case is
// one UTF-8 character of two bytes, and comes out as two escapes: bytes are escaped, not
// characters.
TEST_F(AutomationTest, FieldsAreEscapedToPlainAsciiByteForByte) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain text", "plain text"},
      {"back\\slash", "back\\\\slash"},
      {"tab\there", "tab\\there"},
      {"line\r\nend", "line\\r\\nend"},
      {std::string("nul\0bell\a", 9), "nul\\x00bell\\x07"},
      {"caf\xE9 \x7F", "caf\\xE9 \\x7F"},
      {"\xC3\xA9", "\\xC3\\xA9"},
  };
  for (const auto& [field, escaped] : cases) EXPECT_EQ(automation::EscapeField(field), escaped);
  // The empty last field still gets its separator, hence the TAB at the end of the expected line.
  automation::Journal({"box", "a\tb", ""});
  EXPECT_EQ(journal.back(), "box\ta\\tb\t");
}

// Commands 5, 5 and 6 run in turn. The first two each append a line and leave the log window
// alive, so the whole text is journalled after each. The third destroys the window, so its return
// journals nothing; the third `log` line comes from ProgramExiting, with the text kept when the
// window went.
TEST_F(AutomationTest, TheLogIsJournalledWhenAMenuCommandReturnsAndAtExit) {
  HWND log = nullptr;
  RegisterTestClass("Logger", [&](HWND window, UINT message, WPARAM wParam, LPARAM, LRESULT*) {
    if (message == WM_COMMAND && wParam == 5) {
      const int n = GetWindowTextLength(log);
      // An empty selection at the end of the text makes the replacement below an append.
      SendMessage(log, EM_SETSEL, static_cast<WPARAM>(n), n);
      SendMessage(log, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("line\r\n"));
    }
    if (message == WM_COMMAND && wParam == 6) DestroyWindow(window);
    return false;
  });
  const HWND window = CreateTestWindow("Logger");
  log = CreateWindow("EDIT", "", WS_CHILD | ES_MULTILINE, 0, 0, 10, 10, window, reinterpret_cast<HMENU>(1), nullptr,
                     nullptr);
  automation::SetProgressLogWindow(log);
  PostMessage(window, WM_COMMAND, 5, 0);
  PostMessage(window, WM_COMMAND, 5, 0);
  PostMessage(window, WM_COMMAND, 6, 0);
  Script({});
  RunLoop();
  CurrentDriver().ProgramExiting(0);
  EXPECT_EQ(Events("log"),
            (std::vector<std::string>{"log\tline\\r\\n", "log\tline\\r\\nline\\r\\n", "log\tline\\r\\nline\\r\\n"}));
  EXPECT_EQ(journal.back(), "exit\t0");
  EXPECT_EQ(Events("window"), (std::vector<std::string>{"window\tTest"}));
}

}  // namespace
}  // namespace win::testing
