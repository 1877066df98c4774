// The environment of the GUI tests: Qt's offscreen platform without GLX, a private
// runtime folder, and the host started once for the whole test program.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <string>

#include "platform/win/qt/qt_host.h"

namespace {

class OffscreenEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("QT_QPA_OFFSCREEN_NO_GLX", "1", 1);
    char folder[] = "/tmp/vyr-runtime-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    ::chmod(folder, 0700);
    runtime_ = folder;
    ::setenv("XDG_RUNTIME_DIR", folder, 1);
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    win::qt::StartHost(argc, argv);
  }
  void TearDown() override { ::rmdir(runtime_.c_str()); }

 private:
  std::string runtime_;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new OffscreenEnvironment);

}  // namespace
