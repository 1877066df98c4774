// The destination path dialog: the proposal, the creation question, the cut, upper case,
// OK following the edit, and the working directory left as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/win/user/dialog.h"
#include "platform/win/user/window_relation.h"
#include "setup/resource_ids.h"
#include "setup/setup_test_fixture.h"

namespace setup_testing {
namespace {

using win::testing::Step;

// Runs the real dialog procedure on scripted steps, then checks what is left: the value Run
// returns, destinationPath, the journal's events and the folders on the drive.
class PathDialogTest : public SetupTest {
 protected:
  // The steps are queued first because DialogBoxParam returns only when the dialog has ended, so a
  // script has to end it itself. The result is 1 for an accepted path and 0 for a cancelled
  // dialog. destinationPath goes in as the LPARAM and is changed in place.
  int Run(std::vector<Step> steps) {
    Script(std::move(steps));
    return DialogBoxParam(nullptr, MAKEINTRESOURCE(IDD_PATH), owner, PATHDLGPROC,
                          reinterpret_cast<LPARAM>(destinationPath));
  }
  static std::string Question(const std::string& path) {
    return Line({"box", "Setup", path + " does not exist.  Do you wish to create it?", "question", "yesno"});
  }
  // The edit's text as the dialog shows it now.
  static std::string EditNow() {
    // Meant for a step: the active window is the dialog only while Run is under way.
    char text[256];
    GetDlgItemText(GetActiveWindow(), IDC_PATH_EDIT, text, sizeof text);
    return text;
  }
};

TEST_F(PathDialogTest, TheDefaultIsCreatedOnYesAndAcceptedWithABackslash) {
  EXPECT_EQ(Run({"press 1", "press yes"}), 1);
  EXPECT_STREQ(destinationPath, "C:\\VYR\\");
  EXPECT_TRUE(std::filesystem::is_directory(OnDriveC("VYR"))) << "drive C: and the folder are made";
  EXPECT_EQ(Events("box"), std::vector<std::string>{Question("C:\\VYR")});
  const std::vector<std::string> controls = Events("control");
  ASSERT_EQ(controls.size(), 6u);
  EXPECT_EQ(controls[0], Line({"control", "3", "edit", "C:\\VYR", "enabled"})) << "the edit comes first";
  EXPECT_EQ(controls[1], Line({"control", "1", "defbutton", "OK", "enabled"}));
}

TEST_F(PathDialogTest, AnExistingDirectoryIsAcceptedWithoutAQuestionBackslashOrNot) {
  std::filesystem::create_directories(OnDriveC("VYR"));
  EXPECT_EQ(Run({"press 1"}), 1);
  EXPECT_STREQ(destinationPath, "C:\\VYR\\");
  EXPECT_EQ(Run({"text 3 C:\\VYR\\", "press 1"}), 1);
  EXPECT_STREQ(destinationPath, "C:\\VYR\\\\") << "the backslash is appended whatever the path ends with";
  EXPECT_TRUE(Events("box").empty());
}

TEST_F(PathDialogTest, RefusedPathsKeepTheDialogOpenWithTheTextAsTyped) {
  std::string seen;
  // The first question is answered no, the second yes; C:\MISSING is absent, so creation fails and
  // the error box needs its own ok. destinationPath already holds the upper-case text after the
  // first refusal, although nothing was accepted.
  EXPECT_EQ(Run({"text 3 c:\\missing\\vyr", "press 1", "press no", [&] { seen = EditNow() + "|" + destinationPath; },
                 "press 1", "press yes", "press ok", [&] { seen += "|" + EditNow(); }, "cancel"}),
            0);
  EXPECT_EQ(seen, "C:\\MISSING\\VYR|C:\\MISSING\\VYR|C:\\MISSING\\VYR") << "upper case, and no backslash added";
  EXPECT_EQ(Events("box"),
            (std::vector<std::string>{Question("C:\\MISSING\\VYR"), Question("C:\\MISSING\\VYR"),
                                      Line({"box", "Error", "Cannot create directory", "exclamation", "ok"})}))
      << "one level only: the missing parent is not made";
  EXPECT_FALSE(std::filesystem::exists(OnDriveC("MISSING")));
}

TEST_F(PathDialogTest, TypedTextArrivesInUpperCase) {
  std::filesystem::create_directories(OnDriveC("APPS"));
  // Tabbing away and back selects the edit's text; without that the typed characters would join
  // the proposed C:\VYR.
  EXPECT_EQ(Run({"key Shift+Tab", "key Tab", "type c:\\apps\\vyr", "press 1", "press yes"}), 1)
      << "typing replaces the selected text";
  EXPECT_STREQ(destinationPath, "C:\\APPS\\VYR\\");
  EXPECT_TRUE(std::filesystem::is_directory(OnDriveC("APPS/VYR")));
}

TEST_F(PathDialogTest, OkFollowsWhetherTheEditHoldsText) {
  std::vector<bool> enabled;
  const auto okEnabled = [&] { enabled.push_back(IsWindowEnabled(GetDlgItem(GetActiveWindow(), IDOK))); };
  // The bare text step empties the edit. Typing after Enter shows that the dialog is still there,
  // and the 0 comes from Esc.
  EXPECT_EQ(Run({okEnabled, "text 3 ", okEnabled, "key Enter", "type x", okEnabled, "key Esc"}), 0);
  EXPECT_EQ(enabled, (std::vector<bool>{true, false, true})) << "Enter on a disabled OK does nothing";
  EXPECT_TRUE(Events("box").empty());
}

TEST_F(PathDialogTest, CancelEscAndCloseEndWithZeroAtAnyTime) {
  for (const char* way : {"press 2", "key Esc", "close", "key Alt+F4"}) {
    // The edit is changed first, so a way out that took the text would show as a question or a
    // folder.
    EXPECT_EQ(Run({"text 3 C:\\ELSEWHERE", std::string(way)}), 0) << way;
  }
  EXPECT_TRUE(Events("box").empty());
  EXPECT_FALSE(std::filesystem::exists(At("prefix"))) << "nothing made";
}

TEST_F(PathDialogTest, TextBeyond127CharactersIsCutBeforeTheTest) {
  const std::string path = "C:\\" + std::string(147, 'A');
  EXPECT_EQ(Run({"text 3 " + path, "press 1", "press no", "cancel"}), 0);
  EXPECT_EQ(Events("box"), std::vector<std::string>{Question(path.substr(0, 127))});
  EXPECT_EQ(std::string(destinationPath), path.substr(0, 127));
}

TEST_F(PathDialogTest, TheWorkingDirectoryIsLeftAsItWas) {
  std::filesystem::create_directories(OnDriveC("VYR"));
  const std::string before = std::filesystem::current_path();
  // Accepting an existing folder and creating a new one are checked apart, since either could move
  // the process.
  EXPECT_EQ(Run({"press 1"}), 1);
  EXPECT_EQ(std::filesystem::current_path(), before);
  EXPECT_EQ(Run({"text 3 C:\\NEW", "press 1", "press yes"}), 1);
  EXPECT_EQ(std::filesystem::current_path(), before);
}

// A current directory whose DOS form does not fit a name buffer is gone back to all the
// same, as is one whose name holds a backslash.
TEST_F(PathDialogTest, TheWorkingDirectoryIsLeftAsItWasWhateverItsName) {
  std::filesystem::create_directories(OnDriveC("VYR"));
  std::string deep = At("work");
  // Twelve times 19 characters puts 228 on top of the work folder's own path.
  for (int i = 0; i < 12; ++i) deep += "/a-folder-deep-down";
  // On the host the backslash is an ordinary character of one folder name, where a DOS path would
  // split.
  for (const std::string& folder : {deep, At("work/back\\slash")}) {
    std::filesystem::create_directories(folder);
    ASSERT_EQ(::chdir(folder.c_str()), 0);
    EXPECT_EQ(Run({"press 1"}), 1) << folder;
    EXPECT_EQ(std::filesystem::current_path(), folder);
    EXPECT_EQ(Run({"text 3 C:\\NEW", "press 1", "press yes"}), 1) << folder;
    EXPECT_EQ(std::filesystem::current_path(), folder);
    // The next folder's run has to find C:\NEW missing again, or press yes would have no question
    // to answer.
    std::filesystem::remove(OnDriveC("NEW"));
  }
}

// A destination typed without its drive or root is where the DOS rules say, and is kept
// in full; the question names it as typed.
TEST_F(PathDialogTest, ADestinationWithoutDriveOrRootIsTakenInFull) {
  std::filesystem::create_directories(OnDriveC("WORK/sub2"));
  ASSERT_EQ(::chdir(OnDriveC("WORK").c_str()), 0);
  struct Case {
    const char* typed;
    const char* accepted;
    const char* made;  // on drive C:, or null when it exists already
  };
  // From C:\WORK, SUB and C:VYR start in that folder and \VYR at the drive's root; ..\WORK\.\SUB3
  // climbs to C:\, returns to WORK and drops the dot. SUB2 finds the existing sub2 whatever its
  // case and takes the spelling on disk, so its press yes goes unused.
  for (const Case& c : std::vector<Case>{{"SUB", "C:\\WORK\\SUB\\", "WORK/SUB"},
                                         {"\\VYR", "C:\\VYR\\", "VYR"},
                                         {"C:VYR", "C:\\WORK\\VYR\\", "WORK/VYR"},
                                         {"SUB2", "C:\\WORK\\sub2\\", nullptr},
                                         {"..\\WORK\\.\\SUB3", "C:\\WORK\\SUB3\\", "WORK/SUB3"}}) {
    // Keeps the questions of earlier cases out of this one's count.
    journal.clear();
    EXPECT_EQ(Run({std::string("text 3 ") + c.typed, "press 1", "press yes"}), 1) << c.typed;
    EXPECT_STREQ(destinationPath, c.accepted) << c.typed;
    if (c.made != nullptr) {
      EXPECT_TRUE(std::filesystem::is_directory(OnDriveC(c.made))) << c.typed;
      EXPECT_EQ(Events("box"), std::vector<std::string>{Question(c.typed)}) << c.typed;
    }
    EXPECT_EQ(std::filesystem::current_path(), OnDriveC("WORK"));
  }
  // The four are sub2, SUB, VYR and SUB3; the \VYR case made its folder at the drive's root.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(OnDriveC("WORK")), {}), 4) << "nothing else made";
}

// No DOS name holds a '"' or a control character: such a destination cannot be created,
// and the dialog stays open.
TEST_F(PathDialogTest, ADestinationNoDosNameCanBeIsACannotCreate) {
  // The host allows this name, so the first case is refused even though a folder of that very name
  // is there.
  std::filesystem::create_directories(OnDriveC("Q\"Q"));
  for (const std::string& typed : {std::string("C:\\Q\"Q"), std::string("C:\\NEW\"DIR"), std::string("C:\\A\tB"),
                                   std::string("C:\\A\x1B]0;TITLE\x07")}) {
    journal.clear();
    std::string edit;
    EXPECT_EQ(Run({"text 3 " + typed, "press 1", "press yes", "press ok", [&] { edit = EditNow(); }, "cancel"}), 0);
    EXPECT_EQ(Events("box"), (std::vector<std::string>{Question(typed), Line({"box", "Error", "Cannot create directory",
                                                                              "exclamation", "ok"})}))
        << typed;
    EXPECT_EQ(edit, typed) << "the dialog stays open with the text";
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(OnDriveC("")), {}), 1) << "nothing made";
}

TEST_F(PathDialogTest, TheDialogStartsInTheMiddleOfItsOwnersClientArea) {
  // Moves the client area's origin away from the screen's corner, so a position that ignored the
  // origin would fail.
  MoveWindow(owner, 50, 60, 500, 400, FALSE);
  RECT dialog{}, client{};
  POINT origin{0, 0};
  Run({[&] {
         // Measured inside a step because the dialog's window is gone once Run returns.
         GetWindowRect(GetActiveWindow(), &dialog);
         GetClientRect(owner, &client);
         ClientToScreen(owner, &origin);
       },
       "cancel"});
  // A client rectangle starts at 0, so its right is its width: a 300 wide dialog in a 480 wide
  // area starts 90 in.
  EXPECT_EQ(dialog.left - origin.x, (client.right - (dialog.right - dialog.left)) / 2);
  EXPECT_EQ(dialog.top - origin.y, (client.bottom - (dialog.bottom - dialog.top)) / 2);
}

}  // namespace
}  // namespace setup_testing
