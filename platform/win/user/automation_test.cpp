// The journal's escaping, the log events, help and dropped files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/win/user/controls.h"
#include "platform/win/user/help.h"
#include "platform/win/user/shell.h"
#include "platform/win/user/user_test_support.h"
#include "tests/prefix/scratch_folder.h"

namespace win::testing {
namespace {

// Checks the automation layer from outside, by comparing journal lines, a helper program's output
// and the files a window receives. Each test registers window classes with small handlers where it
// needs them, queues messages or script steps, runs the loop and then looks at what was recorded.
// The steps run in order, so expected lists depend on the sequence as well as the content.
class AutomationTest : public UserLayerTest {};

TEST_F(AutomationTest, FieldsAreEscapedToPlainAsciiByteForByte) {
  // The case with a NUL gives its length, 9, because a plain literal would end at the NUL. The
  // last case is valid UTF-8 for one character, yet each of its two bytes is escaped separately.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain text", "plain text"},
      {"back\\slash", "back\\\\slash"},
      {"tab\there", "tab\\there"},
      {"line\r\nend", "line\\r\\nend"},
      {std::string("nul\0bell\a", 9), "nul\\x00bell\\x07"},
      {"caf\xE9 \x7F", "caf\\xE9 \\x7F"},
      {"\xC3\xA9", "\\xC3\\xA9"},
  };
  for (const auto& [field, escaped] : cases) EXPECT_EQ(automation::EscapeField(field), escaped);
  automation::Journal({"box", "a\tb", ""});
  // Real TABs separate the fields, while the TAB inside a field becomes a backslash and a t. The
  // empty last field leaves a trailing TAB.
  EXPECT_EQ(journal.back(), "box\ta\\tb\t");
}

TEST_F(AutomationTest, TheLogIsJournalledWhenAMenuCommandReturnsAndAtExit) {
  HWND log = nullptr;
  // The handler captures `log` by reference, since the edit control is created only after the
  // class and its parent window.
  RegisterTestClass("Logger", [&](HWND window, UINT message, WPARAM wParam, LPARAM, LRESULT*) {
    if (message == WM_COMMAND && wParam == 5) {
      const int n = GetWindowTextLength(log);
      // An empty selection at the end of the text makes EM_REPLACESEL append instead of replace.
      SendMessage(log, EM_SETSEL, static_cast<WPARAM>(n), n);
      SendMessage(log, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("line\r\n"));
    }
    if (message == WM_COMMAND && wParam == 6) DestroyWindow(window);
    return false;
  });
  const HWND window = CreateTestWindow("Logger");
  log = CreateWindow("EDIT", "", WS_CHILD | ES_MULTILINE, 0, 0, 10, 10, window, reinterpret_cast<HMENU>(1), nullptr,
                     nullptr);
  automation::SetProgressLogWindow(log);
  PostMessage(window, WM_COMMAND, 5, 0);
  PostMessage(window, WM_COMMAND, 5, 0);
  PostMessage(window, WM_COMMAND, 6, 0);
  Script({});
  RunLoop();
  automation::ProgramExiting(0);
  // The two commands 5 give one line and then two. Command 6 destroys the log window, so nothing
  // is journalled when it returns; the third event is the saved text, written by ProgramExiting.
  EXPECT_EQ(Events("log"),
            (std::vector<std::string>{"log\tline\\r\\n", "log\tline\\r\\nline\\r\\n", "log\tline\\r\\nline\\r\\n"}));
  EXPECT_EQ(journal.back(), "exit\t0");
  EXPECT_EQ(Events("window"), (std::vector<std::string>{"window\tTest"}));
}

TEST_F(AutomationTest, WinHelpStartsTheEngineWithTheHostPathAndContext) {
  const std::string folder = testing_support::MakeScratchFolder("vyr-help");
  testing_support::ScopedEnvironment environment;
  environment.Set("VYR_PREFIX", folder);
  const std::string engine = folder + "/engine";
  std::ofstream(engine) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/called\"\n";
  ::chmod(engine.c_str(), 0755);

  environment.Set("VYR_WINHELP", std::nullopt);
  EXPECT_FALSE(WinHelp(nullptr, "VYR.HLP", HELP_CONTEXT, 25));
  environment.Set("VYR_WINHELP", folder + "/missing-engine");
  EXPECT_FALSE(WinHelp(nullptr, "VYR.HLP", HELP_CONTEXT, 25));
  environment.Set("VYR_WINHELP", engine);
  EXPECT_TRUE(WinHelp(nullptr, "VYR.HLP", HELP_CONTEXT, 25));
  for (int i = 0; i < 200 && !std::ifstream(folder + "/called"); ++i) ::usleep(10000);
  std::ifstream called(folder + "/called");
  std::stringstream args;
  args << called.rdbuf();
  // The bare help file name resolves to the WINDOWS folder under the prefix's drive_c, and the
  // context number follows as a separate argument.
  EXPECT_EQ(args.str(), folder + "/drive_c/WINDOWS/VYR.HLP\n25\n");
  // All three calls are journalled, including the two that returned FALSE for an unset or missing
  // engine.
  EXPECT_EQ(Events("help"), std::vector<std::string>(3, "help\tVYR.HLP\t1\t25"));
  automation::ReapHelpers();
  testing_support::RemoveScratchFolder(folder);
}

TEST_F(AutomationTest, DroppedFilesReachOnlyAWindowThatAcceptsThem) {
  std::vector<std::string> dropped;
  RegisterTestClass("Target", [&](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT*) {
    if (message == WM_DROPFILES) {
      const auto drop = reinterpret_cast<HDROP>(wParam);
      char name[64];
      // The index 0xFFFFFFFF asks for the number of files instead of a name.
      for (UINT i = 0; i < DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0); ++i) {
        DragQueryFile(drop, i, name, sizeof name);
        dropped.push_back(name);
      }
      DragFinish(drop);
    }
    return false;
  });
  const HWND window = CreateTestWindow("Target");
  // The callbacks switch acceptance on and off between drops, so only the middle file falls while
  // the window accepts.
  Script({"drop /tmp/refused.vyr", [&] { DragAcceptFiles(window, TRUE); }, "drop /tmp/taken.vyr",
          [&] { DragAcceptFiles(window, FALSE); }, "drop /tmp/refused-again.vyr", "close"});
  RunLoop();
  EXPECT_EQ(dropped, (std::vector<std::string>{"/tmp/taken.vyr"}));
}

}  // namespace
}  // namespace win::testing
