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

TEST_F(WinExecTest, TheProgramIsTheFirstWordAndTheRestOneDosName) {
  environment_.Set("VYR_NOTEPAD", std::nullopt);
  MakeFolder("drive_c/MY VYR");
  MakeFolder("work");
  ChangeDirectory("work");
  using Words = std::vector<std::string>;
  struct Case {
    const char* commandLine;
    Words command;
  };
  for (const Case& c : std::vector<Case>{
           {"NOTEPAD.EXE C:\\VYR\\INTRO.TXT", {"xdg-open", At("drive_c/VYR/INTRO.TXT")}},
           {"notepad c:\\vyr\\intro.txt", {"xdg-open", At("drive_c/vyr/intro.txt")}},
           // The tail is one name, blanks and all, as the old Notepad took it.
           {"NOTEPAD.EXE C:\\MY VYR\\INTRO.TXT", {"xdg-open", At("drive_c/MY VYR/INTRO.TXT")}},
           {"  C:\\WINDOWS\\NOTEPAD.EXE   my vyr\\intro.txt", {"xdg-open", At("work/my vyr/intro.txt")}},
           {"NOTEPAD.EXE \\MY VYR\\A B.TXT", {"xdg-open", "/MY VYR/A B.TXT"}},  // the root of Z:
           // Shell syntax means nothing: the tail is one argument as it stands.
           {"NOTEPAD.EXE $(rm -rf x);echo `id` 'a b' >out", {"xdg-open", At("work/$(rm -rf x);echo `id` 'a b' >out")}},
           {"NOTEPAD.EXE Q:\\X Y.TXT", {"xdg-open", "Q:\\X Y.TXT"}},  // no such drive: as it stands
           {"NOTEPAD.EXE", {"xdg-open"}},
           {"NOTEPAD.EXE   ", {"xdg-open"}},
           {"WRITE.EXE C:\\X.WRI", {}},  // no stand-in
           {"", {}},
       })
    EXPECT_EQ(HostCommand(c.commandLine), c.command) << c.commandLine;

  // VYR_NOTEPAD is itself a command split at blanks; the tail stays one argument.
  environment_.Set("VYR_NOTEPAD", "my-editor --new-window");
  EXPECT_EQ(HostCommand("NOTEPAD.EXE C:\\MY VYR\\INTRO.TXT"),
            (Words{"my-editor", "--new-window", At("drive_c/MY VYR/INTRO.TXT")}));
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
  EXPECT_GT(WinExec("NOTEPAD.EXE C:\\MY VYR\\INTRO.TXT", 5), 31u);
  EXPECT_EQ(WinExec("PBRUSH.EXE", 5), 2u);
  SetProgramStartObserver({});
  ASSERT_EQ(observed.size(), 1u);
  EXPECT_EQ(observed[0], (std::vector<std::string>{script, At("drive_c/MY VYR/INTRO.TXT")}));
  for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(record);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  EXPECT_EQ(lines, std::vector<std::string>{At("drive_c/MY VYR/INTRO.TXT")}) << "one argument";

  environment_.Set("VYR_NOTEPAD", At("no-such-editor"));
  EXPECT_EQ(WinExec("NOTEPAD.EXE C:\\VYR\\INTRO.TXT", 5), 2u);
}

}  // namespace
}  // namespace win
