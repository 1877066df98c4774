// The common file dialogs driven as a person drives them: default extension, the
// overwrite question, folders, patterns, Help, and the errors CommDlgExtendedError tells.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/win/automation/user_test_support.h"
#include "platform/win/user/commdlg.h"
#include "platform/win/user/controls.h"
#include "tests/prefix/scratch_folder.h"

namespace win::testing {
namespace {

// Each test queues a script of steps and then calls Run, which returns only once the dialog has
// ended. Whatever a test wants to know about the open dialog must therefore be read by a step of
// the script. The outcome is in path, CommDlgExtendedError and the journal.
class FileDialogTest : public UserLayerTest {
 protected:
  void SetUp() override {
    UserLayerTest::SetUp();
    folder = testing_support::MakeScratchFolder("vyr-filedialog");
    std::filesystem::create_directory(folder + "/sub");
    // Between them the names cover a plain match, a match in the other case, another extension,
    // and a name with a leading dot, which the lists expected below leave out even for *.*.
    for (const char* name : {"a.vyr", "B.VYR", "notes.txt", ".hidden.vyr"}) std::ofstream(folder + "/" + name) << "x";
    RegisterTestClass("Owner", [this](HWND, UINT message, WPARAM, LPARAM, LRESULT*) {
      if (message == RegisterWindowMessage(HELPMSGSTRING)) ++helpRequests;
      return false;
    });
    owner = CreateTestWindow("Owner");
  }
  void TearDown() override {
    testing_support::RemoveScratchFolder(folder);
    UserLayerTest::TearDown();
  }
  // Clears path first, so that a test never reads the name left by an earlier run. The size is a
  // parameter of its own; by default it is the whole 300 bytes of path.
  BOOL Run(bool save, DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_SHOWHELP, DWORD size = sizeof path) {
    path[0] = 0;
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    // Descriptions and patterns alternate, each ended by a null; the literal's own terminator
    // after the last \0 makes the double null that ends the list. The blanks around the first
    // pattern are part of the data and turn up again in the journal.
    ofn.lpstrFilter = "vyr Files (*.vyr) \0 *.vyr \0All (*.*)\0*.*\0";
    ofn.lpstrFile = path;
    ofn.nMaxFile = size;
    ofn.lpstrInitialDir = initialDir.empty() ? folder.c_str() : initialDir.c_str();
    ofn.lpstrTitle = save ? "Destination File" : "Source File";
    ofn.lpstrDefExt = "VYR";
    ofn.Flags = flags;
    return save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn);
  }
  // Works only while the dialog is the active window, that is, from inside a script step.
  std::vector<std::string> Files() { return ListItems(GetDlgItem(GetActiveWindow(), lst1)); }
  static std::string GetWindowTextString(HWND window) {
    char text[300];
    GetWindowText(window, text, sizeof text);
    return text;
  }

  std::string folder;
  std::string initialDir;  // the folder when empty
  HWND owner = nullptr;
  int helpRequests = 0;
  char path[300];
};

TEST_F(FileDialogTest, ListsMatchingFilesAndTakesATypedNameWithTheDefaultExtension) {
  std::vector<std::string> files, folders, drives;
  // The lists are copied before "open new" ends the dialog and its controls go.
  Script({[&] {
            files = Files();
            folders = ListItems(GetDlgItem(GetActiveWindow(), lst2));
          },
          "open new"});
  ASSERT_TRUE(Run(false));
  // The extension is added as lpstrDefExt spells it, in capitals, since no file of that name
  // exists.
  EXPECT_EQ(std::string(path), folder + "/new.VYR");
  EXPECT_EQ(files, (std::vector<std::string>{"a.vyr", "B.VYR"}));
  // Folders are indented by two blanks a level. The last of n entries lies n - 1 levels below the
  // root, so with 3 entries "sub" has 4 blanks before it.
  EXPECT_EQ(folders.back(), std::string(folders.size() - 1 + folders.size() - 1, ' ') + "sub");
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  // The journal writes the filter's nulls as bars. 0x16 is OFN_HIDEREADONLY (4),
  // OFN_OVERWRITEPROMPT (2) and OFN_SHOWHELP (0x10) together.
  EXPECT_EQ(Events("filedialog"),
            (std::vector<std::string>{
                "filedialog\topen\tSource File\tVYR\tvyr Files (*.vyr) | *.vyr |All (*.*)|*.*||\t0x16\t" + folder}));
  EXPECT_EQ(Events("answer"), (std::vector<std::string>{"answer\t1\t" + folder + "/new.VYR"}));
}

TEST_F(FileDialogTest, FoldersOpenAndPatternsFilterWithoutEndingTheDialog) {
  std::vector<std::string> inSub, allFiles;
  // A pattern and a folder each leave the dialog open for the next step; only the last step names
  // a file. It is taken from the folder then shown, so from "sub" the ".." leads back to a.vyr.
  Script({"open *.*", [&] { allFiles = Files(); }, "open sub", [&] { inSub = Files(); }, "open ../a.vyr"});
  ASSERT_TRUE(Run(false));
  EXPECT_EQ(allFiles, (std::vector<std::string>{"a.vyr", "B.VYR", "notes.txt"}));
  EXPECT_TRUE(inSub.empty());
  EXPECT_EQ(std::string(path), folder + "/a.vyr");
}

TEST_F(FileDialogTest, SaveAsAsksBeforeAnExistingFileAndNoKeepsTheDialog) {
  // The second "save" can only work if "no" has left the dialog open; the two boxes counted below
  // show that the question was asked both times.
  Script({"save a.vyr", "press no", "save a.vyr", "press yes"});
  ASSERT_TRUE(Run(true));
  EXPECT_EQ(std::string(path), folder + "/a.vyr");
  const auto boxes = Events("box");
  ASSERT_EQ(boxes.size(), 2u);
  // The journal keeps a line break as the characters \r\n, hence the doubled backslashes.
  EXPECT_EQ(boxes[0], "box\tDestination File\t" + folder +
                          "/a.vyr already exists.\\r\\nDo you want to replace it?\texclamation\tyesno");
}

TEST_F(FileDialogTest, SaveAsRefusesAMissingFolderAndCancelChoosesNothing) {
  // The missing folder brings up a message box, which "press ok" answers; the dialog is still
  // there for "cancel".
  Script({"save nowhere/x.vyr", "press ok", "cancel"});
  EXPECT_FALSE(Run(true));
  // Both a cancel and a failure return FALSE; the error code 0 is what tells the cancel apart.
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  // The first answer is the message box's OK, the second the dialog's Cancel with an empty path.
  EXPECT_EQ(Events("answer"), (std::vector<std::string>{"answer\t1", "answer\t2\t"}));
}

TEST_F(FileDialogTest, HelpAsksTheOwnerAndANameTooLongForTheBufferFails) {
  // "help" leaves the dialog open, so one run can test both. The 400 letters cannot fit the 300
  // bytes of path.
  Script({"help", "open " + std::string(400, 'n')});
  EXPECT_FALSE(Run(false));
  EXPECT_EQ(helpRequests, 1);
  EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
  // Without OFN_SHOWHELP there is no Help button to press.
  Script({"help"});
  // A step that cannot be carried out ends the program by an exception instead of leaving Run
  // waiting. The script error is the last journal entry but one.
  EXPECT_THROW(Run(false, OFN_HIDEREADONLY), ProgramEnded);
  EXPECT_EQ(journal[journal.size() - 2], "script-error\thelp\tno button 1038");
}

TEST_F(FileDialogTest, ABadStructureFailsWithoutADialog) {
  // lStructSize stays 0, which is refused before any dialog is journalled.
  OPENFILENAME ofn{};
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
  EXPECT_TRUE(Events("filedialog").empty());
}

// A name typed in is a DOS name, taken from the folder the dialog shows (here C:\DATA);
// the folder is shown in its DOS form, in lower case, the folders list from its drive's
// root; the path chosen is a host path.
TEST_F(FileDialogTest, TypedNamesAreDosNamesAndTheFolderShowsInItsDosForm) {
  testing_support::ScopedEnvironment environment;
  environment.Set("VYR_PREFIX", folder + "/prefix");
  const std::string drive = folder + "/prefix/drive_c";
  // The names on disk mix capitals and small letters, so the cases below find them only if case is
  // ignored, and must return the spelling on disk.
  std::filesystem::create_directories(drive + "/Data/Sub");
  std::ofstream(drive + "/Data/Sub/Old.vyr") << "x";
  std::ofstream(drive + "/Top.vyr") << "x";
  initialDir = drive + "/Data";
  // "SUB/OLD" gets the default extension and then matches Old.vyr; "new" matches nothing and keeps
  // its typed spelling. In the case with three "..", two already reach the root from DATA\SUB, and
  // the third stays there.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"sub\\old.vyr", drive + "/Data/Sub/Old.vyr"},
      {"SUB/OLD", drive + "/Data/Sub/Old.vyr"},
      {"\\top", drive + "/Top.vyr"},
      {"C:sub\\new", drive + "/Data/Sub/new.VYR"},
      {"c:\\DATA\\SUB\\..\\..\\..\\x.vyr", drive + "/x.vyr"},
      // Z:'s current directory is its root while the current directory lies on C:.
      {"Z:nothing.vyr", "/nothing.vyr"},
  };
  for (const auto& [typed, chosen] : cases) {
    Script({"open " + typed});
    ASSERT_TRUE(Run(false)) << typed;
    EXPECT_EQ(std::string(path), chosen) << typed;
  }

  std::string label, inSubLabel;
  std::vector<std::string> folders, inSub;
  // The drive that is not there leaves the dialog open. "SUB\*.VYR" then does two things at once:
  // it opens the folder and sets the pattern.
  Script({[&] {
            label = GetWindowTextString(GetDlgItem(GetActiveWindow(), stc1));
            folders = ListItems(GetDlgItem(GetActiveWindow(), lst2));
          },
          "open q:\\x.vyr", "open SUB\\*.VYR",
          [&] {
            inSubLabel = GetWindowTextString(GetDlgItem(GetActiveWindow(), stc1));
            inSub = Files();
          },
          "cancel"});
  EXPECT_FALSE(Run(false)) << "a drive that is not there names no file";
  EXPECT_EQ(label, "c:\\data");
  // The folder list keeps the spelling on disk, unlike the label, which is all in lower case.
  EXPECT_EQ(folders, (std::vector<std::string>{"c:\\", "  Data", "    Sub"}));
  EXPECT_EQ(inSubLabel, "c:\\data\\sub");
  EXPECT_EQ(inSub, (std::vector<std::string>{"Old.vyr"}));

  // The host's root lies outside the prefix's C: and so shows as the root of Z:.
  initialDir = "/";
  Script({[&] {
            label = GetWindowTextString(GetDlgItem(GetActiveWindow(), stc1));
            folders = ListItems(GetDlgItem(GetActiveWindow(), lst2));
          },
          "cancel"});
  EXPECT_FALSE(Run(false));
  EXPECT_EQ(label, "z:\\");
  EXPECT_EQ(folders.front(), "z:\\");
}

}  // namespace
}  // namespace win::testing
