#include "setup/progman/program_manager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/win/automation/user_test_support.h"
#include "platform/win/kernel/atom.h"
#include "platform/win/kernel/global_memory.h"
#include "platform/win/user/dde.h"
#include "tests/prefix/scratch_folder.h"

namespace progman {
namespace {

// The parts of one DDE message the client got; from is its wParam, the sender's window. For an
// execute's acknowledgement, low is the status, DDE_FACK or 0, and high the command block's
// handle; for an initiate's, both are atoms.
struct Answer {
  UINT message;
  HWND from;
  WORD low, high;
};

class ProgramManagerTest : public win::testing::UserLayerTest {
 protected:
  void SetUp() override {
    UserLayerTest::SetUp();
    prefix_ = testing_support::MakeScratchFolder("vyr-progman");
    // Has to be set before StartProgramManager runs, as the groups file lies directly under this
    // folder.
    environment_.Set("VYR_PREFIX", prefix_);
    // StartProgramManager gives null while this is "off", so the tests that need a server leave it
    // without a value.
    environment_.Set("VYR_PROGMAN", std::nullopt);
    // The desktop's menu of the groups goes into the scratch folder too.
    environment_.Set("XDG_DATA_HOME", prefix_ + "/data");
    environment_.Set("XDG_CONFIG_HOME", prefix_ + "/config");
    environment_.Set("VYR_MENUS", std::nullopt);
    win::testing::RegisterTestClass("Client", [this](HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT*) {
      if (message == WM_DDE_ACK || message == WM_DDE_TERMINATE)
        answers.push_back({message, reinterpret_cast<HWND>(wParam), LOWORD(static_cast<DWORD>(lParam)),
                           HIWORD(static_cast<DWORD>(lParam))});
      return false;
    });
    client_ = win::testing::CreateTestWindow("Client");
  }
  void TearDown() override {
    UserLayerTest::TearDown();
    testing_support::RemoveScratchFolder(prefix_);
  }

  // Asks with one atom as both application and topic. The acknowledgement is sent, not posted, so
  // it is in answers when SendMessage returns; the atom can go then, and no Pump is needed.
  void Initiate(const char* service) {
    const ATOM atom = GlobalAddAtom(service);
    SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, reinterpret_cast<WPARAM>(client_), MAKELONG(atom, atom));
    GlobalDeleteAtom(atom);
  }

  // Sends one execute string, as the installer does, and takes the posted answers.
  HGLOBAL Execute(HWND server, const char* commands) {
    // The block takes a command of up to 1023 characters and its NUL. The caller gets it still
    // allocated and frees it: the acknowledgement carries its handle, which a test may compare
    // first.
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 1024);
    std::strcpy(static_cast<char*>(GlobalLock(block)), commands);
    SendMessage(server, WM_DDE_EXECUTE, reinterpret_cast<WPARAM>(client_), MAKELONG(0, block));
    Pump();
    return block;
  }

  // PeekMessage does not wait, so this ends once the queue is empty.
  void Pump() {
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  }

  std::string GroupsFile() const {
    std::ifstream in(GroupsFilePath(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::vector<Answer> answers;
  std::string prefix_;
  testing_support::ScopedEnvironment environment_;
  HWND client_ = nullptr;
};

TEST_F(ProgramManagerTest, AnswersTheInitiateCarriesOutJournalsAndAcknowledgesEachExecute) {
  const HWND server = StartProgramManager();
  ASSERT_NE(server, nullptr);
  EXPECT_FALSE(IsWindowVisible(server));
  EXPECT_EQ(GroupsFilePath(), prefix_ + "/progman-groups.txt");

  Initiate("progman");
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].message, WM_DDE_ACK);
  EXPECT_EQ(answers[0].from, server);

  answers.clear();
  const HGLOBAL created = Execute(server, "[CreateGroup(vyr)]");
  const HGLOBAL added = Execute(server, "[AddItem(C:\\VYR\\VYR.EXE, vyr)]");
  const HGLOBAL refused = Execute(server, "[DeleteItem(nothing)]");
  ASSERT_EQ(answers.size(), 3u) << "every execute is acknowledged, by a posted message";
  EXPECT_EQ(answers[0].low, DDE_FACK);
  EXPECT_EQ(answers[0].high, created);
  EXPECT_EQ(answers[1].low, DDE_FACK);
  EXPECT_EQ(answers[1].high, added);
  EXPECT_EQ(answers[2].low, 0) << "refused";
  // The refused command is journalled as well, because the event is raised before the groups are
  // changed. The journal doubles each backslash.
  EXPECT_EQ(Events("dde"),
            (std::vector<std::string>{"dde\t[CreateGroup(vyr)]", "dde\t[AddItem(C:\\\\VYR\\\\VYR.EXE, vyr)]",
                                      "dde\t[DeleteItem(nothing)]"}));
  EXPECT_NE(GroupsFile().find("[vyr]\nvyr\tC:\\VYR\\VYR.EXE\n"), std::string::npos) << GroupsFile();

  answers.clear();
  SendMessage(server, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(client_), 0);
  Pump();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].message, WM_DDE_TERMINATE);
  for (const HGLOBAL block : {created, added, refused}) GlobalFree(block);

  // Started again, it has the groups the file kept.
  DestroyWindow(server);
  // The class goes with the window, so that the second start registers it afresh.
  UnregisterClass("Progman", nullptr);
  const HWND again = StartProgramManager();
  Initiate("PROGMAN");
  answers.clear();
  // CreateGroup on a group that exists succeeds and makes it the current one. DeleteItem(vyr)
  // fails without the item, so the positive answer shows that the item was read from the file.
  const HGLOBAL deleted = Execute(again, "[CreateGroup(vyr)][DeleteItem(vyr)]");
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].low, DDE_FACK) << "the item came back from the file";
  GlobalFree(deleted);
}

// Each change the file keeps is in the desktop's menu as well; one it does not keep is not.
TEST_F(ProgramManagerTest, TheGroupsChangesGoIntoTheDesktopsMenu) {
  std::ofstream(prefix_ + "/COMPACT.EXE") << "x";
  const HWND server = StartProgramManager();
  // Gives no names while the folder does not exist, since a directory_iterator made on a missing
  // folder throws.
  const auto entries = [&] {
    std::vector<std::string> names;
    if (std::filesystem::exists(prefix_ + "/data/applications"))
      for (const auto& entry : std::filesystem::directory_iterator(prefix_ + "/data/applications"))
        names.push_back(entry.path().filename().string());
    return names;
  };
  const std::string add = "[CreateGroup(vyr)][AddItem(Z:" + prefix_ + "/COMPACT.EXE, Data file compaction utility)]";
  GlobalFree(Execute(server, add.c_str()));
  ASSERT_EQ(entries().size(), 1u);
  std::ifstream entry(prefix_ + "/data/applications/" + entries()[0]);
  std::ostringstream text;
  text << entry.rdbuf();
  EXPECT_NE(
      text.str().find("\nName=Data file compaction utility\nComment=Z:" + prefix_ + "/COMPACT.EXE\nExec=compact\n"),
      std::string::npos)
      << text.str();
  GlobalFree(Execute(server, "[DeleteItem(Data file compaction utility)]"));
  EXPECT_TRUE(entries().empty());

  // A groups file that is not text keeps nothing, and the menu follows the file.
  std::ofstream(GroupsFilePath(), std::ios::binary) << std::string("[vyr]\n\0", 8);
  GlobalFree(Execute(server, add.c_str()));
  EXPECT_TRUE(entries().empty());
}

// A groups file that is not text: the commands are carried out and journalled, but not
// acknowledged as done, and the file is left as it was.
TEST_F(ProgramManagerTest, AFileItCannotReadIsLeftAsItWas) {
  // The 31 bytes are 8 of header line, 21 of item line, then NUL and 0x7F. Without the length the
  // string would end before the NUL and be readable text.
  const std::string binary("[Games]\nSolitaire\tC:\\SOL.EXE\n\0\x7F", 31);
  std::ofstream(GroupsFilePath(), std::ios::binary) << binary;
  const HWND server = StartProgramManager();
  const HGLOBAL created = Execute(server, "[CreateGroup(vyr)]");
  const HGLOBAL added = Execute(server, "[AddItem(C:\\VYR\\VYR.EXE, vyr)]");
  EXPECT_EQ(Events("dde"),
            (std::vector<std::string>{"dde\t[CreateGroup(vyr)]", "dde\t[AddItem(C:\\\\VYR\\\\VYR.EXE, vyr)]"}));
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].low, 0);
  EXPECT_EQ(answers[1].low, 0) << "the group is there for the conversation, not kept";
  EXPECT_TRUE(GroupsFile() == binary);
  for (const HGLOBAL block : {created, added}) GlobalFree(block);
}

TEST_F(ProgramManagerTest, OnlyThePROGMANServiceIsAnsweredAndOffMeansNone) {
  const HWND server = StartProgramManager();
  ASSERT_NE(server, nullptr);
  Initiate("OTHER");
  EXPECT_TRUE(answers.empty());
  DestroyWindow(server);
  UnregisterClass("Progman", nullptr);

  environment_.Set("VYR_PROGMAN", "off");
  EXPECT_EQ(StartProgramManager(), nullptr);
  Initiate("PROGMAN");
  EXPECT_TRUE(answers.empty());
  // Nothing here sent an execute, and starting alone writes no groups file.
  EXPECT_FALSE(std::ifstream(GroupsFilePath()).good()) << "nothing written";
}

}  // namespace
}  // namespace progman
