// Values of the desktop's files read back as the Desktop Entry format has a reader
// read them: whatever a name or a path holds comes back as it was, or is refused; it never
// starts a key or a field code.
#include "setup/progman/desktop_entry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "setup/progman/desktop_entry_reader.h"

namespace progman {
namespace {

using entry_reader::ReadExec;
using entry_reader::ReadValue;

TEST(DesktopEntryTest, ValuesComeBackAsTheyWereOrAreRefused) {
  struct Case {
    std::string text;
    std::optional<std::string> written;
  };
  const std::vector<Case> cases = {
      {"vyr", "vyr"},
      {"C:\\VYR\\VYR.EXE", "C:\\\\VYR\\\\VYR.EXE"},
      {" lead and trail ", "\\slead and trail\\s"},
      {"100% [x] a=b; #c", "100% [x] a=b; #c"},
      {"caf\xC3\xA9", "caf\xC3\xA9"},
      // Windows-1252 is no UTF-8; control characters, C1 ones included, no value holds.
      {"caf\xE9", std::nullopt},
      {"line\nName=other", std::nullopt},
      {"cr\rhere", std::nullopt},
      {"\x1B]0;title\x07", std::nullopt},
      {"next\xC2\x85line", std::nullopt},
      {"del\x7F", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> written = EntryValue(c.text);
    EXPECT_EQ(written, c.written) << c.text;
    if (written) {
      EXPECT_EQ(ReadValue(*written), c.text);
    }
  }
}

TEST(DesktopEntryTest, ExecValuesGiveBackEachWordAndNoFieldCode) {
  const std::vector<std::vector<std::string>> commands = {
      {"compact"},
      {"xdg-open", "/home/me/vyr/drive_c/VYR/INTRO.TXT"},
      {"xdg-open", "/home/me/My Files/INTRO.TXT"},
      {"loader", "--quiet", "/p/drive_c/A $HOME `id` 'q' \"d\" \\b;&|<>~*?#()/VYR.EXE"},
      {"xdg-open", "/p/100%/%f %u %%"},
      {"xdg-open", "/p/a b/%F"},
      {"loader", "", "C:\\DATA\\X.VYR"},
      {"loader", "/p/\xC3\xA9t\xC3\xA9/VYR.EXE"},
  };
  for (const std::vector<std::string>& command : commands) {
    const std::optional<std::string> exec = ExecValue(command);
    ASSERT_TRUE(exec) << command.back();
    EXPECT_EQ(exec->find('\n'), std::string::npos);
    EXPECT_EQ(ReadExec(*exec), command) << *exec;
  }
  EXPECT_EQ(*ExecValue({"compact"}), "compact");
  EXPECT_EQ(*ExecValue({"xdg-open", "/a b/x"}), "xdg-open \"/a b/x\"");
  EXPECT_EQ(*ExecValue({"x", "/a/100%"}), "x /a/100%%");
  EXPECT_EQ(*ExecValue({"x", "$y"}), "x \"\\\\$y\"") << "quoting's backslash, then the string's";

  for (const std::vector<std::string>& refused : std::vector<std::vector<std::string>>{
           {}, {"x", "a\nb"}, {"x", "tab\there"}, {"x", "/p/caf\xE9"}, {"x\x1B", "y"}}) {
    EXPECT_FALSE(ExecValue(refused)) << (refused.empty() ? "no command" : refused.back());
  }
}

TEST(DesktopEntryTest, AnEntryIsOneGroupWithAKeyALine) {
  EXPECT_EQ(DesktopEntryText({{"Type", "Application"}, {"Name", "vyr"}, {"Exec", "compact"}}),
            "[Desktop Entry]\nType=Application\nName=vyr\nExec=compact\n");
}

}  // namespace
}  // namespace progman
