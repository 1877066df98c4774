#include "platform/win/kernel/open_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/win/kernel/dos_file.h"
#include "platform/win/kernel/dos_path.h"
#include "platform/win/kernel/module.h"
#include "tests/prefix/prefix_fixture.h"

namespace win {
namespace {

class OpenFileTest : public PrefixTest {
 protected:
  // The DOS path that OpenFile reports for a name, or "" when it finds nothing.
  std::string Found(const char* name) const {
    OFSTRUCT of;
    return OpenFile(name, &of, OF_EXIST) != HFILE_ERROR ? of.szPathName : "";
  }
};

TEST_F(OpenFileTest, ExistTestsAFileAndReportsWhereItIs) {
  WriteFile("drive_c/VYR/VYR.EXE", "MZ");
  MakeFolder("drive_c/VYR/SUB");
  OFSTRUCT of;
  const HFILE file = OpenFile("c:\\vyr\\vyr.exe", &of, OF_EXIST);
  EXPECT_NE(file, HFILE_ERROR);
  EXPECT_STREQ(of.szPathName, "C:\\VYR\\VYR.EXE");
  EXPECT_EQ(of.nErrCode, 0);
  EXPECT_EQ(::fcntl(file, F_GETFD), -1) << "OF_EXIST closes the file again";
  EXPECT_EQ(OpenFile("C:\\VYR\\MISSING.EXE", &of, OF_EXIST), HFILE_ERROR);
  EXPECT_EQ(of.nErrCode, 2);
  EXPECT_EQ(OpenFile("C:\\VYR\\SUB", &of, OF_EXIST), HFILE_ERROR) << "a folder is not a file";
  EXPECT_EQ(OpenFile("Q:\\X", &of, OF_EXIST), HFILE_ERROR) << "no such drive";
}

TEST_F(OpenFileTest, BareNamesAreLookedForAlongTheSearchOrder) {
  // The current directory, the Windows directory, the system directory, the program's.
  WriteFile("drive_c/WINDOWS/SYSTEM/INSYS.DLL", "");
  WriteFile("drive_c/WINDOWS/SYSTEM/BOTH.DLL", "");
  WriteFile("drive_c/WINDOWS/BOTH.DLL", "");
  WriteFile("drive_c/WINDOWS/HERE.TXT", "");
  WriteFile("work/HERE.TXT", "");
  WriteFile("work/lower.txt", "");
  ChangeDirectory("work");
  EXPECT_EQ(Found("HERE.TXT"), DosPath(At("work/HERE.TXT")));
  EXPECT_EQ(Found("LOWER.TXT"), DosPath(At("work/lower.txt"))) << "a DOS name, matched without regard to case";
  EXPECT_EQ(Found("BOTH.DLL"), "C:\\WINDOWS\\BOTH.DLL");
  EXPECT_EQ(Found("insys.dll"), "C:\\WINDOWS\\SYSTEM\\INSYS.DLL");
  EXPECT_EQ(Found("NOWHERE.TXT"), "");
  EXPECT_EQ(Found(".\\BOTH.DLL"), "") << "a name with a folder is not looked for";

  const std::string module = ModuleHostPath();
  const std::string beside = module.substr(0, module.rfind('/')) + "/BESIDE-" + std::to_string(::getpid()) + ".TXT";
  std::ofstream(beside) << "";
  const std::string name = std::filesystem::path(beside).filename().string();
  EXPECT_EQ(Found(name.c_str()), DosPath(beside));
  std::filesystem::remove(beside);
}

TEST_F(OpenFileTest, CreatingOnDriveCMakesTheFoldersEveryMachineHas) {
  OFSTRUCT of;
  const HFILE file = OpenFile("C:\\WINDOWS\\SYSTEM\\NEW.DLL", &of, OF_CREATE);
  ASSERT_NE(file, HFILE_ERROR);
  EXPECT_EQ(_lclose(file), 0);
  EXPECT_TRUE(std::filesystem::is_regular_file(At("drive_c/WINDOWS/SYSTEM/NEW.DLL")));
  // Any other folder must exist already.
  EXPECT_EQ(OpenFile("C:\\VYR\\NEW.TXT", &of, OF_CREATE), HFILE_ERROR);
  EXPECT_FALSE(std::filesystem::exists(At("drive_c/VYR")));
}

TEST_F(OpenFileTest, NothingIsMadeInADrivesFolderOfTheUsersOwn) {
  MakeLink("../mine", "dosdevices/c:");
  OFSTRUCT of;
  EXPECT_EQ(OpenFile("C:\\WINDOWS\\NEW.INI", &of, OF_CREATE), HFILE_ERROR);
  EXPECT_FALSE(std::filesystem::exists(At("mine")));
}

TEST_F(OpenFileTest, DirectoryCallsTakeDosPaths) {
  // mkdir on a fresh prefix: drive C: appears, and one level is made.
  EXPECT_EQ(dos::mkdir("C:\\VYR"), 0);
  EXPECT_TRUE(std::filesystem::is_directory(At("drive_c/VYR")));
  EXPECT_EQ(dos::mkdir("c:\\vyr"), -1) << "it exists";
  EXPECT_EQ(dos::mkdir("C:\\A\\B"), -1) << "one level only";
  EXPECT_FALSE(std::filesystem::exists(At("drive_c/A")));

  EXPECT_EQ(dos::chdir("c:\\VYR"), 0);
  char cwd[144];
  ASSERT_NE(dos::getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_STREQ(cwd, "C:\\VYR");
  EXPECT_EQ(dos::getcwd(cwd, 6), nullptr) << "C:\\VYR and its NUL need 7 bytes";
  EXPECT_NE(dos::getcwd(cwd, 7), nullptr);
  EXPECT_EQ(dos::chdir("C:\\MISSING"), -1);
  EXPECT_EQ(dos::chdir("Q:\\"), -1);
  EXPECT_STREQ(dos::getcwd(cwd, sizeof cwd), "C:\\VYR");

  WriteFile("drive_c/VYR/Setup.inf", "3\n");
  std::FILE* list = dos::fopen("C:\\VYR\\SETUP.INF", "r");
  ASSERT_NE(list, nullptr);
  int count = 0;
  EXPECT_EQ(std::fscanf(list, "%d", &count), 1);
  EXPECT_EQ(count, 3);
  std::fclose(list);
  ASSERT_EQ(::mkfifo(At("drive_c/VYR/PIPE").c_str(), 0600), 0);
  EXPECT_EQ(dos::fopen("PIPE", "r"), nullptr) << "a pipe is not a file";
  EXPECT_EQ(dos::fopen("C:\\VYR", "r"), nullptr);
}

}  // namespace
}  // namespace win
