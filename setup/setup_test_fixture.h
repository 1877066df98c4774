// What setup's in-process tests share: a clean window layer and journal (from the user
// layer's test support), a scratch folder that is the current directory and holds the
// prefix, setup's program-wide state as at its start, and an owner window standing for
// the main window; message boxes shown as windows.
#pragma once

#include <gtest/gtest.h>
#include <limits.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/win/automation/automation.h"
#include "platform/win/automation/user_test_support.h"
#include "platform/win/user/message_box.h"
#include "setup/setup.h"
#include "tests/prefix/scratch_folder.h"

namespace setup_testing {

class SetupTest : public win::testing::UserLayerTest {
 protected:
  void SetUp() override {
    UserLayerTest::SetUp();
    // Message boxes as windows, at which a script waits, as in the program.
    previousHost_ = win::SetUserHost(&win::WindowUserHost());
    folder_ = testing_support::MakeScratchFolder("vyr-setup");
    environment_.Set("VYR_PREFIX", folder_ + "/prefix");
    // The Program Manager stand-in's menu entries go here too, never into the user's menu.
    environment_.Set("XDG_DATA_HOME", folder_ + "/data");
    environment_.Set("XDG_CONFIG_HOME", folder_ + "/config");
    for (const char* name : {"VYR_WINVER", "VYR_PROGMAN", "VYR_NOTEPAD", "VYR_MENUS", "VYR_WIN16"})
      environment_.Set(name, std::nullopt);
    char cwd[PATH_MAX];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    savedDirectory_ = cwd;
    std::filesystem::create_directories(folder_ + "/work");
    ASSERT_EQ(::chdir((folder_ + "/work").c_str()), 0);
    destinationPath[0] = '\0';
    compactListed = FALSE;
    ddeServer = nullptr;
    filesTotal = filesDone = 0;
    owner = win::testing::CreateTestWindow();
    mainWindow = owner;
  }

  void TearDown() override {
    UserLayerTest::TearDown();
    win::SetUserHost(previousHost_);
    ASSERT_EQ(::chdir(savedDirectory_.c_str()), 0);
    testing_support::RemoveScratchFolder(folder_);
  }

  // A path in the scratch folder, and one on drive C: of the prefix.
  std::string At(const std::string& relative) const { return folder_ + "/" + relative; }
  std::string OnDriveC(const std::string& relative) const { return At("prefix/drive_c/" + relative); }

  void WriteFile(const std::string& path, std::string_view bytes) const {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // A journal line as it is written: the fields escaped and TAB-separated.
  static std::string Line(std::initializer_list<std::string_view> fields) {
    std::string line;
    for (const std::string_view field : fields) {
      if (!line.empty()) line += '\t';
      line += win::automation::EscapeField(field);
    }
    return line;
  }

  HWND owner = nullptr;
  std::string folder_;
  testing_support::ScopedEnvironment environment_;

 private:
  std::string savedDirectory_;
  win::UserHost* previousHost_ = nullptr;
};

}  // namespace setup_testing
