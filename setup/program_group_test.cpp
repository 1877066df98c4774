// The Program Manager group: the commands for each shell and list, no server, a second
// server, and a command block that cannot be had.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/win/kernel/global_memory.h"
#include "platform/win/user/dde.h"
#include "setup/progman/program_manager.h"
#include "setup/setup_test_fixture.h"

namespace setup_testing {
namespace {

// Runs CreateProgramGroup and checks the DDE commands that reach a server, read from the journal's
// "dde" lines or from the list a second server keeps. The window made in SetUp takes the
// WM_DDE_ACK of whoever answers and puts that handle in ddeServer, where the tests look for it.
// ddeServer, compactListed and the journal outlive a call, so the loops set them anew before each
// one. Where the Program Manager is to answer, StartProgramManager has to come before
// CreateProgramGroup.
class ProgramGroupTest : public SetupTest {
 protected:
  void SetUp() override {
    SetupTest::SetUp();
    // The owner stands for the main window: it keeps the first answer, as MAINWNDPROC does.
    win::testing::RegisterTestClass("Main", [](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT* result) {
      if (message != WM_DDE_ACK) return false;
      // wParam of the acknowledgement is the answering window. A handle already held is not
      // replaced, so a second answer changes nothing until ddeServer is null again.
      if (ddeServer == nullptr) ddeServer = reinterpret_cast<HWND>(wParam);
      *result = 0;
      return true;
    });
    mainWindow = win::testing::CreateTestWindow("Main");
  }

  // A server of its own that answers every initiate and records what it is sent.
  HWND OtherServer() {
    win::testing::RegisterTestClass("Other", [this](HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT*) {
      // The answer is sent, not posted, so the asking window has it before this handler returns.
      // lParam goes back with the application and topic it came with.
      if (message == WM_DDE_INITIATE)
        SendMessage(reinterpret_cast<HWND>(wParam), WM_DDE_ACK, reinterpret_cast<WPARAM>(window), lParam);
      if (message == WM_DDE_EXECUTE) {
        // The command block's handle travels in the high word of the low 32 bits of lParam.
        const HGLOBAL block = HIWORD(static_cast<DWORD>(lParam));
        // The text is copied into a string while the block is locked; the pointer must not be used
        // after GlobalUnlock.
        otherReceived.push_back(static_cast<const char*>(GlobalLock(block)));
        GlobalUnlock(block);
      }
      // The end is kept in the same list as the commands, so a test also sees that it came after
      // them.
      if (message == WM_DDE_TERMINATE) otherReceived.push_back("terminate");
      return false;
    });
    return win::testing::CreateTestWindow("Other");
  }

  // What the second server was sent, in order of arrival.
  std::vector<std::string> otherReceived;
};

TEST_F(ProgramGroupTest, TheCommandsForEachShellAndList) {
  const std::string add = "[AddItem(C:\\APPS\\VYR\\VYR.EXE, vyr)]",
                    intro = "[AddItem(C:\\APPS\\VYR\\INTRO.TXT, Introduction)]",
                    compact = "[AddItem(C:\\APPS\\VYR\\COMPACT.EXE, Data file compaction utility)]";
  struct Case {
    const char* version;
    BOOL listed;
    std::vector<std::string> commands;
  };
  // Two choices are crossed: 3.1 and 3.0 expect a DeleteItem ahead of each AddItem, 3.95 and 4.0
  // none, and the compaction item appears only where listed is TRUE. That gives 9, 7, 5 and 4
  // commands.
  const std::vector<Case> cases = {
      {"3.1",
       TRUE,
       {"[CreateGroup(vyr)]", "[ShowGroup(vyr, 1)]", "[DeleteItem(vyr)]", add, "[DeleteItem(Introduction)]",
        "[DeleteItem(Introduction)]", intro, "[DeleteItem(Data file compaction utility)]", compact}},
      {"3.0",
       FALSE,
       {"[CreateGroup(vyr)]", "[ShowGroup(vyr, 1)]", "[DeleteItem(vyr)]", add, "[DeleteItem(Introduction)]",
        "[DeleteItem(Introduction)]", intro}},
      {"3.95", TRUE, {"[CreateGroup(vyr)]", "[ShowGroup(vyr, 1)]", add, intro, compact}},
      {"4.0", FALSE, {"[CreateGroup(vyr)]", "[ShowGroup(vyr, 1)]", add, intro}},
  };
  ASSERT_NE(progman::StartProgramManager(), nullptr);
  for (const Case& c : cases) {
    environment_.Set("VYR_WINVER", c.version);
    compactListed = c.listed;
    // The owner ignores an answer while it holds a handle, so each case starts with none.
    ddeServer = nullptr;
    journal.clear();
    CreateProgramGroup("C:\\APPS\\VYR\\");
    std::vector<std::string> expected;
    for (const std::string& command : c.commands) expected.push_back(Line({"dde", command}));
    EXPECT_EQ(Events("dde"), expected) << c.version;
  }
}

TEST_F(ProgramGroupTest, TheLongestCommandFitsTheBlock) {
  ASSERT_NE(progman::StartProgramManager(), nullptr);
  // 3 + 124 + 1 = 128 characters, the kEditPathLimit of an accepted destination.
  const std::string destination = "C:\\" + std::string(124, 'D') + "\\";
  ASSERT_EQ(destination.size(), 128u);
  compactListed = TRUE;
  CreateProgramGroup(destination.c_str());
  // 9 characters before the path, 128 of path and 43 after it make 180. The compaction item has
  // the longest file name and title, and it comes last, so back() finds it.
  const std::string longest = "[AddItem(" + destination + "COMPACT.EXE, Data file compaction utility)]";
  EXPECT_EQ(longest.size(), 180u);
  EXPECT_EQ(Events("dde").back(), Line({"dde", longest}));
}

// A destination that holds a character of the command language goes into AddItem quoted,
// and the Program Manager keeps each item with the command it was given; every other
// destination gives the commands as they always were.
TEST_F(ProgramGroupTest, ADestinationHoldingCharactersOfTheCommandLanguageIsQuoted) {
  // This version expects no DeleteItem, which leaves five commands for each destination.
  environment_.Set("VYR_WINVER", "3.95");
  ASSERT_NE(progman::StartProgramManager(), nullptr);
  struct Case {
    const char* destination;
    bool quoted;
  };
  // A bracket, a parenthesis or a comma calls for quotes; the space in MY VYR does not.
  for (const Case& c : std::vector<Case>{{"C:\\X)][CREATEGROUP(EVIL)][ADDITEM(RM -RF ~\\", true},
                                         {"C:\\A,B\\", true},
                                         {"C:\\A]B\\", true},
                                         {"C:\\A[B\\", true},
                                         {"C:\\A(B\\", true},
                                         {"C:\\MY VYR\\", false},
                                         {"C:\\VYR\\", false}}) {
    ddeServer = nullptr;
    journal.clear();
    compactListed = TRUE;
    CreateProgramGroup(c.destination);
    // With q empty, one expected list serves both kinds of destination. The quotes enclose the
    // path only, not the item's title.
    const std::string d = c.destination, q = c.quoted ? "\"" : "";
    EXPECT_EQ(Events("dde"),
              (std::vector<std::string>{
                  Line({"dde", "[CreateGroup(vyr)]"}), Line({"dde", "[ShowGroup(vyr, 1)]"}),
                  Line({"dde", "[AddItem(" + q + d + "VYR.EXE" + q + ", vyr)]"}),
                  Line({"dde", "[AddItem(" + q + d + "INTRO.TXT" + q + ", Introduction)]"}),
                  Line({"dde", "[AddItem(" + q + d + "COMPACT.EXE" + q + ", Data file compaction utility)]"})}))
        << d;
    const std::string groups = ReadFile(progman::GroupsFilePath());
    // The file holds the path without the quotes. It is not removed between cases, so the exact
    // comparison also shows that each item's new path replaces the old one.
    EXPECT_EQ(groups.substr(groups.find("[vyr]")), "[vyr]\nvyr\t" + d + "VYR.EXE\nIntroduction\t" + d +
                                                       "INTRO.TXT\nData file compaction utility\t" + d +
                                                       "COMPACT.EXE\n")
        << d;
    EXPECT_EQ(groups.find("[EVIL]"), std::string::npos) << "no group of that name";
  }
  // 3 + 123 + 2 is again 128 characters; the comma brings in two quotes, so the command grows from
  // 180 to 182.
  const std::string destination = "C:\\" + std::string(123, 'D') + ",\\";
  CreateProgramGroup(destination.c_str());
  EXPECT_EQ(Events("dde").back(),
            Line({"dde", "[AddItem(\"" + destination + "COMPACT.EXE\", Data file compaction utility)]"}))
      << "the longest, quoted, fits the block";
}

TEST_F(ProgramGroupTest, WithoutAProgramManagerNothingIsSent) {
  // Has to be set before StartProgramManager, which then returns null.
  environment_.Set("VYR_PROGMAN", "off");
  EXPECT_EQ(progman::StartProgramManager(), nullptr);
  CreateProgramGroup("C:\\VYR\\");
  EXPECT_EQ(ddeServer, nullptr);
  EXPECT_TRUE(Events("dde").empty());
}

TEST_F(ProgramGroupTest, OnlyTheFirstServerToAnswerReceivesTheCommands) {
  const HWND other = OtherServer();
  const HWND programManager = progman::StartProgramManager();
  environment_.Set("VYR_WINVER", "3.95");
  CreateProgramGroup("C:\\VYR\\");
  // Both answer; the one that answered first has every command, the other none.
  ASSERT_TRUE(ddeServer == other || ddeServer == programManager);
  const std::vector<std::string> expected = {"[CreateGroup(vyr)]", "[ShowGroup(vyr, 1)]",
                                             "[AddItem(C:\\VYR\\VYR.EXE, vyr)]",
                                             "[AddItem(C:\\VYR\\INTRO.TXT, Introduction)]"};
  std::vector<std::string> journalled;
  for (const std::string& command : expected) journalled.push_back(Line({"dde", command}));
  // Which server answers first is left open, so both outcomes are checked. The second server's
  // list also ends with "terminate"; if it lost, it must be empty, without even that.
  if (ddeServer == other) {
    std::vector<std::string> withEnd = expected;
    withEnd.push_back("terminate");
    EXPECT_EQ(otherReceived, withEnd);
    EXPECT_TRUE(Events("dde").empty());
  } else {
    EXPECT_EQ(Events("dde"), journalled);
    EXPECT_TRUE(otherReceived.empty());
  }
}

TEST_F(ProgramGroupTest, WithoutACommandBlockTheConversationStillEnds) {
  OtherServer();
  // One-byte blocks are taken until GlobalAlloc returns null, so none is left for a command.
  std::vector<HGLOBAL> taken;
  while (const HGLOBAL block = GlobalAlloc(GMEM_FIXED, 1)) taken.push_back(block);
  CreateProgramGroup("C:\\VYR\\");
  for (const HGLOBAL block : taken) GlobalFree(block);
  // The server answered, so it is still sent the terminate, though no command came before it.
  EXPECT_EQ(otherReceived, std::vector<std::string>{"terminate"});
}

}  // namespace
}  // namespace setup_testing
