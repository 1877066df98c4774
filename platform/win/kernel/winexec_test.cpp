#include "platform/win/kernel/winexec.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/prefix/prefix_fixture.h"

namespace win {
namespace {

class WinExecTest : public PrefixTest {};

TEST_F(WinExecTest, NotepadCommandLinesBecomeHostCommandsWithoutAShell) {
  environment_.Set("VYR_NOTEPAD", std::nullopt);
  using Words = std::vector<std::string>;
  EXPECT_EQ(HostCommand("NOTEPAD.EXE C:\\VYR\\INTRO.TXT"), (Words{"xdg-open", At("drive_c/VYR/INTRO.TXT")}));
  EXPECT_EQ(HostCommand("notepad c:\\vyr\\intro.txt"), (Words{"xdg-open", At("drive_c/vyr/intro.txt")}));
  EXPECT_EQ(HostCommand("C:\\WINDOWS\\NOTEPAD.EXE  README"), (Words{"xdg-open", "README"}));
  // Shell syntax means nothing: every word is one argument as it stands.
  EXPECT_EQ(HostCommand("NOTEPAD.EXE $(rm -rf x);echo `id` 'a b' >out"),
            (Words{"xdg-open", "$(rm", "-rf", "x);echo", "`id`", "'a", "b'", ">out"}));
  EXPECT_EQ(HostCommand("WRITE.EXE C:\\X.WRI"), Words{}) << "no stand-in";
  EXPECT_EQ(HostCommand(""), Words{});

  environment_.Set("VYR_NOTEPAD", "my-editor --new-window");
  EXPECT_EQ(HostCommand("NOTEPAD.EXE C:\\VYR\\INTRO.TXT"),
            (Words{"my-editor", "--new-window", At("drive_c/VYR/INTRO.TXT")}));
  environment_.Set("VYR_NOTEPAD", "");
  EXPECT_EQ(HostCommand("NOTEPAD.EXE").front(), "xdg-open");
}

TEST_F(WinExecTest, StartsTheStandInAndTellsTheObserver) {
  // The stand-in is a script that writes its arguments, one a line, then a last line.
  const std::string script = At("notepad.sh"), record = At("record");
  WriteFile("notepad.sh", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"" + record + ".part\"\nmv \"" + record +
                              ".part\" \"" + record + "\"\n");
  ::chmod(script.c_str(), 0755);
  environment_.Set("VYR_NOTEPAD", script);
  std::vector<std::vector<std::string>> observed;
  SetProgramStartObserver([&](const std::vector<std::string>& command) { observed.push_back(command); });
  EXPECT_GT(WinExec("NOTEPAD.EXE C:\\VYR\\INTRO.TXT", 5), 31u);
  EXPECT_EQ(WinExec("PBRUSH.EXE", 5), 2u);
  SetProgramStartObserver({});
  ASSERT_EQ(observed.size(), 1u);
  EXPECT_EQ(observed[0], (std::vector<std::string>{script, At("drive_c/VYR/INTRO.TXT")}));
  for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(record);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, At("drive_c/VYR/INTRO.TXT"));

  environment_.Set("VYR_NOTEPAD", At("no-such-editor"));
  EXPECT_EQ(WinExec("NOTEPAD.EXE C:\\VYR\\INTRO.TXT", 5), 2u);
}

}  // namespace
}  // namespace win
