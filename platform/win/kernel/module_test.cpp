/*
 * Checks the DOS path reported for the running test executable itself, first on Z:, then on D:
 * once its folder is linked as that drive; the short-buffer check comes last and relies on that
 * link.
 */
#include "platform/win/kernel/module.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/win/kernel/dos_path.h"
#include "tests/prefix/prefix_fixture.h"

namespace win {
namespace {

class ModuleTest : public PrefixTest {};

TEST_F(ModuleTest, TheProgramsPathInDosForm) {
  const std::string module = ModuleHostPath();
  ASSERT_TRUE(std::filesystem::is_regular_file(module));
  char path[260];
  const int length = GetModuleFileName(nullptr, path, sizeof path);
  EXPECT_EQ(length, static_cast<int>(std::strlen(path)));
  EXPECT_EQ(std::string(path), DosPath(module));
  EXPECT_EQ(std::string(path).rfind("Z:\\", 0), 0u) << "off drive C:, the program is on Z:";
  // ModuleFolder has no trailing slash unless the executable sits in the root, so the separator is
  // added here.
  EXPECT_EQ(ModuleFolder() + "/" + std::filesystem::path(module).filename().string(), module);

  // On a drive of its own, the program is named through that drive.
  const std::string folder = module.substr(0, module.rfind('/'));
  MakeLink(folder, "dosdevices/d:");
  GetModuleFileName(nullptr, path, sizeof path);
  EXPECT_EQ(std::string(path), "D:\\" + module.substr(folder.size() + 1));
  // Size 4 leaves room for three characters and the NUL, which the returned length leaves out.
  EXPECT_EQ(GetModuleFileName(nullptr, path, 4), 3);
  EXPECT_STREQ(path, "D:\\");
}

}  // namespace
}  // namespace win
