// Menus from resources, their states at WM_INITMENUPOPUP, accelerators and the keyboard's
// way into the menu bar.
#include <gtest/gtest.h>

#include "platform/win/automation/user_test_support.h"
#include "platform/win/user/accelerator.h"
#include "platform/win/user/menu.h"

namespace win::testing {
namespace {

// Each test gets a fresh "Framed" window with a menu bar, and the window's procedure records what
// reaches it: popup openings are counted in popups and command ids are appended to commands in
// order of arrival. A test scripts its input, runs the loop and then compares these records.
class MenuTest : public UserLayerTest {
 protected:
  void SetUp() override {
    UserLayerTest::SetUp();
    RegisterTestClass("Framed", [this](HWND self, UINT message, WPARAM wParam, LPARAM, LRESULT*) {
      if (message == WM_INITMENUPOPUP) {
        ++popups;
        // The program decides at each opening: Open is disabled while `openDisabled`.
        EnableMenuItem(reinterpret_cast<HMENU>(wParam), 101, MF_BYCOMMAND | (openDisabled ? MF_GRAYED : MF_ENABLED));
      }
      if (message == WM_COMMAND) {
        // Only the low word is the command id; on Win32 the high word tells an accelerator (1)
        // from a menu choice (0).
        commands.push_back(LOWORD(static_cast<DWORD>(wParam)));
        if (LOWORD(static_cast<DWORD>(wParam)) == 103) DestroyWindow(self);
      }
      return false;
    });
    window = CreateTestWindow("Framed", LoadMenu(nullptr, MAKEINTRESOURCE(7)));
    accelerators = LoadAccelerators(nullptr, MAKEINTRESOURCE(7));
  }
  HWND window = nullptr;
  HACCEL accelerators = nullptr;
  // Read only while WM_INITMENUPOPUP is handled, so a change reaches the menu at the next opening
  // and not at once.
  bool openDisabled = false;
  int popups = 0;
  std::vector<int> commands;
};

TEST_F(MenuTest, ResourceBuildsTheBarWithItsTextsIdsAndStates) {
  const HMENU bar = GetMenu(window);
  ASSERT_EQ(GetMenuItemCount(bar), 2);
  const HMENU file = GetSubMenu(bar, 0);
  ASSERT_EQ(GetMenuItemCount(file), 4);
  char text[32];
  GetMenuString(file, 101, text, sizeof text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "&Open...\tCtrl+O");
  EXPECT_EQ(MenuItemScriptText(text), "Open...");
  EXPECT_EQ(GetMenuState(file, 102, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
  EXPECT_EQ(GetMenuState(file, 2, MF_BYPOSITION) & MF_SEPARATOR, MF_SEPARATOR);
  // The separator takes position 2, which puts Exit at position 3.
  EXPECT_EQ(GetMenuItemID(file, 3), 103u);
  EXPECT_EQ(LoadMenu(nullptr, MAKEINTRESOURCE(8)), nullptr);
}

TEST_F(MenuTest, ScriptedChoicesOpenThePopupFirstAndDisabledItemsDoNothing) {
  Script({"menu File>Open...", [&] { openDisabled = true; }, "menu File>Open...", "menu File>Grey",
          "menu Help>About...", "menu File>Exit"});
  RunLoop();
  EXPECT_EQ(commands, (std::vector<int>{101, 201, 103}));
  // Five choices open one popup each, the two disabled ones included, so there are more openings
  // than the three commands.
  EXPECT_EQ(popups, 5);
  EXPECT_EQ(Events("menu"), (std::vector<std::string>{"menu\tFile>Open...\tenabled", "menu\tFile>Open...\tdisabled",
                                                      "menu\tFile>Grey\tdisabled", "menu\tHelp>About...\tenabled",
                                                      "menu\tFile>Exit\tenabled"}));
}

TEST_F(MenuTest, AcceleratorsSendTheirCommandUnlessTheMenuItemIsDisabled) {
  Script({"key Ctrl+O", [&] { openDisabled = true; }, "key Ctrl+O", "key Ctrl+G", "key O", "key Ctrl+Shift+X"});
  RunLoop(window, accelerators);
  // The second Ctrl+O adds no 101 although openDisabled acts only through WM_INITMENUPOPUP, so
  // that message has to reach the window on the accelerator's way too. O without Ctrl sends
  // nothing.
  EXPECT_EQ(commands, (std::vector<int>{101, 103}));
}

// File is opened three times but gives one command: the first opening ends on a disabled item, Esc
// leaves the second, and X picks 103 in the third.
TEST_F(MenuTest, AltAndAMnemonicOpenAPopupWhoseItemsTheKeysChoose) {
  Script({"key Alt+H", "key A", "key Alt+F", "key Down", "key Down", "key Enter", "key Alt+F", "key Esc", "key Alt+F",
          "key X"});
  RunLoop();
  // Down from nothing reaches Open, then Grey, which is disabled: Enter does nothing.
  EXPECT_EQ(commands, (std::vector<int>{201, 103}));
}

}  // namespace
}  // namespace win::testing
