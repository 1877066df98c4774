// The common file dialogs driven as a person drives them: default extension, the
// overwrite question, folders, patterns, Help, and the errors CommDlgExtendedError tells.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/win/user/commdlg.h"
#include "platform/win/user/controls.h"
#include "platform/win/user/user_test_support.h"
#include "tests/prefix/scratch_folder.h"

namespace win::testing {
namespace {

class FileDialogTest : public UserLayerTest {
 protected:
  void SetUp() override {
    UserLayerTest::SetUp();
    folder = testing_support::MakeScratchFolder("vyr-filedialog");
    std::filesystem::create_directory(folder + "/sub");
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
  BOOL Run(bool save, DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_SHOWHELP, DWORD size = sizeof path) {
    path[0] = 0;
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = "vyr Files (*.vyr) \0 *.vyr \0All (*.*)\0*.*\0";
    ofn.lpstrFile = path;
    ofn.nMaxFile = size;
    ofn.lpstrInitialDir = folder.c_str();
    ofn.lpstrTitle = save ? "Destination File" : "Source File";
    ofn.lpstrDefExt = "VYR";
    ofn.Flags = flags;
    return save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn);
  }
  std::vector<std::string> Files() { return ListItems(GetDlgItem(GetActiveWindow(), lst1)); }

  std::string folder;
  HWND owner = nullptr;
  int helpRequests = 0;
  char path[300];
};

TEST_F(FileDialogTest, ListsMatchingFilesAndTakesATypedNameWithTheDefaultExtension) {
  std::vector<std::string> files, folders, drives;
  Script({[&] {
            files = Files();
            folders = ListItems(GetDlgItem(GetActiveWindow(), lst2));
          },
          "open new"});
  ASSERT_TRUE(Run(false));
  EXPECT_EQ(std::string(path), folder + "/new.VYR");
  EXPECT_EQ(files, (std::vector<std::string>{"a.vyr", "B.VYR"}));
  EXPECT_EQ(folders.back(), std::string(folders.size() - 1 + folders.size() - 1, ' ') + "sub");
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_EQ(Events("filedialog"),
            (std::vector<std::string>{
                "filedialog\topen\tSource File\tVYR\tvyr Files (*.vyr) | *.vyr |All (*.*)|*.*||\t0x16\t" + folder}));
  EXPECT_EQ(Events("answer"), (std::vector<std::string>{"answer\t1\t" + folder + "/new.VYR"}));
}

TEST_F(FileDialogTest, FoldersOpenAndPatternsFilterWithoutEndingTheDialog) {
  std::vector<std::string> inSub, allFiles;
  Script({"open *.*", [&] { allFiles = Files(); }, "open sub", [&] { inSub = Files(); }, "open ../a.vyr"});
  ASSERT_TRUE(Run(false));
  EXPECT_EQ(allFiles, (std::vector<std::string>{"a.vyr", "B.VYR", "notes.txt"}));
  EXPECT_TRUE(inSub.empty());
  EXPECT_EQ(std::string(path), folder + "/a.vyr");
}

TEST_F(FileDialogTest, SaveAsAsksBeforeAnExistingFileAndNoKeepsTheDialog) {
  Script({"save a.vyr", "press no", "save a.vyr", "press yes"});
  ASSERT_TRUE(Run(true));
  EXPECT_EQ(std::string(path), folder + "/a.vyr");
  const auto boxes = Events("box");
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], "box\tDestination File\t" + folder +
                          "/a.vyr already exists.\\r\\nDo you want to replace it?\texclamation\tyesno");
}

TEST_F(FileDialogTest, SaveAsRefusesAMissingFolderAndCancelChoosesNothing) {
  Script({"save nowhere/x.vyr", "press ok", "cancel"});
  EXPECT_FALSE(Run(true));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_EQ(Events("answer"), (std::vector<std::string>{"answer\t1", "answer\t2\t"}));
}

TEST_F(FileDialogTest, HelpAsksTheOwnerAndANameTooLongForTheBufferFails) {
  Script({"help", "open " + std::string(400, 'n')});
  EXPECT_FALSE(Run(false));
  EXPECT_EQ(helpRequests, 1);
  EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
  // Without OFN_SHOWHELP there is no Help button to press.
  Script({"help"});
  EXPECT_THROW(Run(false, OFN_HIDEREADONLY), ProgramEnded);
  EXPECT_EQ(journal[journal.size() - 2], "script-error\thelp\tno button 1038");
}

TEST_F(FileDialogTest, ABadStructureFailsWithoutADialog) {
  OPENFILENAME ofn{};
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
  EXPECT_TRUE(Events("filedialog").empty());
}

}  // namespace
}  // namespace win::testing
