// What WinExec starts is journalled as an `exec` line with the host command.
#include <gtest/gtest.h>

#include "platform/win/automation/user_test_support.h"
#include "platform/win/kernel/winexec.h"
#include "tests/prefix/scratch_folder.h"

namespace win::testing {
namespace {

class ExecJournalTest : public UserLayerTest {};

TEST_F(ExecJournalTest, TheHostProgramThenEachArgument) {
  testing_support::ScopedEnvironment environment;
  environment.Set("VYR_PREFIX", "/nonexistent/prefix");
  environment.Set("VYR_NOTEPAD", "true");
  WinExec("NOTEPAD.EXE C:\\VYR\\INTRO.TXT", 5);
  EXPECT_EQ(Events("exec"), std::vector<std::string>{"exec\ttrue\t/nonexistent/prefix/drive_c/VYR/INTRO.TXT"});
}

}  // namespace
}  // namespace win::testing
