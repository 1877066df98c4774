// Dialogs from templates, the dialog manager's keyboard and message boxes, driven at the
// waits of their own loops.
#include <gtest/gtest.h>

#include "platform/win/automation/user_test_support.h"
#include "platform/win/user/controls.h"
#include "platform/win/user/dialog.h"
#include "platform/win/user/icon.h"
#include "platform/win/user/message_box.h"

namespace win::testing {
namespace {

// Global because a DLGPROC is a plain function pointer and cannot carry a test's state.
std::vector<int> commands;

// Records each click and ends the dialog only for OK and Cancel; Apply leaves it open, so scripts
// that press it need a further step to finish.
BOOL SettingsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(static_cast<DWORD>(wParam));
  // Controls report other events through WM_COMMAND too, and those must not be recorded as clicks.
  if (HIWORD(static_cast<DWORD>(wParam)) != BN_CLICKED) return FALSE;
  commands.push_back(id);
  if (id == IDOK || id == IDCANCEL) EndDialog(dialog, id);
  return TRUE;
}

class DialogTest : public UserLayerTest {
 protected:
  void SetUp() override {
    UserLayerTest::SetUp();
    commands.clear();
    owner = CreateTestWindow();
  }
  int RunSettings() { return DialogBox(nullptr, MAKEINTRESOURCE(50), owner, SettingsProc); }
  HWND owner = nullptr;
};

TEST_F(DialogTest, TemplateIsLaidOutInDialogUnitsAndJournalledInTabOrder) {
  // Filled in by the script step, because the dialog is already destroyed when RunSettings
  // returns.
  RECT pixels{0, 0, 0, 0};
  Script({[&] {
            const HWND dialog = GetActiveWindow();
            EXPECT_FALSE(IsWindowEnabled(owner));
            RECT client;
            GetClientRect(dialog, &client);
            // 160 x 70 units with base units 6 x 13: a unit is 6/4 by 13/8 pixels.
            EXPECT_EQ(client.right, 240);
            // The height rounds down from 114.25: (70 * 13 + 4) / 8.
            EXPECT_EQ(client.bottom, 114);
            GetWindowRect(GetDlgItem(dialog, IDOK), &pixels);
            EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 10));
          },
          "press 1"});
  EXPECT_EQ(RunSettings(), IDOK);
  // The OK button is 40 by 14 units: (240 + 2) / 4 = 60 and (182 + 4) / 8 = 23.
  EXPECT_EQ(pixels.right - pixels.left, 60);
  EXPECT_EQ(pixels.bottom - pixels.top, 23);
  // The modal loop has to undo its disabling of the owner and hand the activation back.
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
  EXPECT_EQ(Events("dialog"), (std::vector<std::string>{"dialog\t50\tSettings"}));
  EXPECT_EQ(Events("control"), (std::vector<std::string>{
                                   "control\t-1\tstatic\t&Name:\tenabled",
                                   "control\t10\tedit\tfirst\tenabled",
                                   "control\t11\tbutton\t&Apply\tenabled",
                                   "control\t1\tdefbutton\tOK\tenabled",
                                   "control\t2\tbutton\tCancel\tenabled",
                                   "control\t12\ticon\t\tenabled",
                               }));
  EXPECT_EQ(Events("answer"), (std::vector<std::string>{"answer\t1"}));
}

TEST_F(DialogTest, KeyboardChoosesDefaultButtonCancelTabOrderAndMnemonics) {
  struct Case {
    std::vector<Step> keys;
    std::vector<int> commands;
    int result;
  };
  // Two Shift+Tab steps go from the name box round to Cancel and then to OK, so Enter there clicks
  // OK. Alt+F4 and close both arrive as WM_CLOSE, which the dialog class turns into IDCANCEL.
  const std::vector<Case> cases = {
      {{"key Enter"}, {IDOK}, IDOK},
      {{"key Esc"}, {IDCANCEL}, IDCANCEL},
      // Tab from the name box reaches Apply; Enter on a focused push button clicks it.
      {{"key Tab", "key Enter", "key Esc"}, {11, IDCANCEL}, IDCANCEL},
      {{"key Shift+Tab", "key Shift+Tab", "key Enter"}, {IDOK}, IDOK},
      {{"key Alt+A", "key Esc"}, {11, IDCANCEL}, IDCANCEL},
      {{"key Alt+F4"}, {IDCANCEL}, IDCANCEL},
      {{"close"}, {IDCANCEL}, IDCANCEL},
  };
  for (const Case& c : cases) {
    // SetUp runs once for the whole test, so the clicks of the previous case are dropped here.
    commands.clear();
    Script(c.keys);
    EXPECT_EQ(RunSettings(), c.result);
    // The failure text takes the first step as a string, so a case must not begin with a function.
    EXPECT_EQ(commands, c.commands) << std::get<std::string>(c.keys.front());
  }
}

TEST_F(DialogTest, TypingAndTextLinesChangeTheFocusedEdit) {
  std::string seen;
  // The text is read in steps between the inputs, while the edit still exists.
  Script({"type xy", [&] { seen = EditText(GetDlgItem(GetActiveWindow(), 10)); }, "text 10 replaced",
          [&] { seen += "|" + EditText(GetDlgItem(GetActiveWindow(), 10)); }, "press ok"});
  RunSettings();
  // The name box had its text selected when the dialog took the focus to it.
  EXPECT_EQ(seen, "xy|replaced");
}

TEST_F(DialogTest, MessageBoxesJournalTheirLookAndAnswerTheButtonsPressed) {
  struct Case {
    UINT type;
    std::string line;
    int result;
    std::string journalled;
  };
  // A box with only OK answers IDOK even when cancelled, and with MB_DEFBUTTON2 Enter takes the
  // second button, here Cancel. The line break of the text is journalled in escaped form.
  const std::vector<Case> cases = {
      {MB_OK | MB_ICONEXCLAMATION, "press ok", IDOK, "box\tCaption\tText\\r\\nTwo\texclamation\tok"},
      {MB_OK | MB_ICONSTOP, "cancel", IDOK, "box\tCaption\tText\\r\\nTwo\tstop\tok"},
      {MB_YESNO | MB_ICONQUESTION, "press no", IDNO, "box\tCaption\tText\\r\\nTwo\tquestion\tyesno"},
      {MB_YESNOCANCEL, "key Esc", IDCANCEL, "box\tCaption\tText\\r\\nTwo\tnone\tyesnocancel"},
      {MB_RETRYCANCEL | MB_DEFBUTTON2, "key Enter", IDCANCEL, "box\tCaption\tText\\r\\nTwo\tnone\tretrycancel"},
      {MB_ABORTRETRYIGNORE | MB_ICONINFORMATION, "press ignore", IDIGNORE,
       "box\tCaption\tText\\r\\nTwo\tinformation\tabortretryignore"},
  };
  for (const Case& c : cases) {
    journal.clear();
    Script({c.line});
    EXPECT_EQ(ShowMessageBox(owner, "Text\r\nTwo", "Caption", c.type), c.result) << c.line;
    // Compares the whole journal, so any extra line also fails the case.
    EXPECT_EQ(journal, (std::vector<std::string>{c.journalled, "answer\t" + std::to_string(c.result)}));
  }
}

TEST_F(DialogTest, ALineThatDoesNotFitEndsTheProgramWithStatus3) {
  // These lines run against a Yes/No box, which has neither a Retry button nor a Cancel, unlike
  // the OK box above that accepts cancel.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"press retry", "script-error\tpress retry\tno button 4"},
      {"open /tmp/x", "script-error\topen /tmp/x\tthe active window is not an open dialog"},
      {"menu File>Exit", "script-error\tmenu File>Exit\tthe active window has no menu"},
      {"cancel", "script-error\tcancel\tthe message box has no Cancel"},
      {"key Ctrl+Q+", "script-error\tkey Ctrl+Q+\tunknown key"},
      {"shot ../outside", "script-error\tshot ../outside\tnot a picture name"},
      {"frobnicate", "script-error\tfrobnicate\tunknown action"},
  };
  for (const auto& [line, error] : cases) {
    journal.clear();
    // The journal and the end handler are installed again after the reset, for each case.
    automation::Reset();
    automation::CaptureJournal(&journal);
    // Throwing stands in for the end of the process and unwinds out of the modal loop.
    automation::SetEndHandler([](int status) { throw ProgramEnded{status}; });
    Script({line});
    try {
      ShowMessageBox(owner, "Sure?", "Caption", MB_YESNO);
      // Reached only when the box returned an answer instead of ending the program.
      ADD_FAILURE() << line;
    } catch (const ProgramEnded& end) {
      EXPECT_EQ(end.status, 3);
    }
    ASSERT_GE(journal.size(), 3u);
    EXPECT_EQ(journal[journal.size() - 2], error);
    EXPECT_EQ(journal.back(), "exit\t3");
    // The exception skipped the loop's cleanup, leaving the box open and the owner disabled, so
    // the next case starts with new windows.
    ResetWindows();
    owner = CreateTestWindow();
  }
}

TEST_F(DialogTest, AUsedUpScriptEndsTheProgramAtTheNextWait) {
  // Neither step closes the dialog, so the loop waits again with no step left; the program must
  // end there rather than hang.
  Script({"shot before", "resize 300 200"});
  EXPECT_THROW(RunSettings(), ProgramEnded);
  EXPECT_EQ(journal.back(), "exit\t3");
  EXPECT_EQ(journal[journal.size() - 2], "end-of-script");
}

}  // namespace
}  // namespace win::testing
