// The help engine: started as a host program, one at a time, every call journalled.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/win/automation/user_test_support.h"
#include "platform/win/user/help.h"
#include "tests/prefix/scratch_folder.h"

namespace win::testing {
namespace {

class HelpTest : public UserLayerTest {};

TEST_F(HelpTest, WinHelpStartsTheEngineWithTheHostPathAndContext) {
  const std::string folder = testing_support::MakeScratchFolder("vyr-help");
  testing_support::ScopedEnvironment environment;
  environment.Set("VYR_PREFIX", folder);
  const std::string engine = folder + "/engine";
  // The engine is a shell script that writes its arguments, one a line, to "called" in its own
  // folder.
  std::ofstream(engine) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/called\"\n";
  ::chmod(engine.c_str(), 0755);

  // The two failing calls come first: while an engine runs, WinHelp returns TRUE without trying to
  // start another.
  environment.Set("VYR_WINHELP", std::nullopt);
  EXPECT_FALSE(WinHelp(nullptr, "VYR.HLP", HELP_CONTEXT, 25));
  environment.Set("VYR_WINHELP", folder + "/missing-engine");
  EXPECT_FALSE(WinHelp(nullptr, "VYR.HLP", HELP_CONTEXT, 25));
  environment.Set("VYR_WINHELP", engine);
  EXPECT_TRUE(WinHelp(nullptr, "VYR.HLP", HELP_CONTEXT, 25));
  // WinHelp does not wait for the engine, so the test looks for its file every 10 ms, for 2
  // seconds at most.
  for (int i = 0; i < 200 && !std::ifstream(folder + "/called"); ++i) ::usleep(10000);
  std::ifstream called(folder + "/called");
  std::stringstream args;
  args << called.rdbuf();
  EXPECT_EQ(args.str(), folder + "/drive_c/WINDOWS/VYR.HLP\n25\n");
  // All three calls are here because WinHelp journals a call before it looks for an engine.
  EXPECT_EQ(Events("help"), std::vector<std::string>(3, "help\tVYR.HLP\t1\t25"));
  ReapHelpEngines();
  testing_support::RemoveScratchFolder(folder);
}

}  // namespace
}  // namespace win::testing
