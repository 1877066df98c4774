#include "platform/win/kernel/dos_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/prefix/prefix_fixture.h"

namespace win {
namespace {

struct PathCase {
  const char* dosName;
  const char* expected;  // relative to the prefix; null: the empty string (unknown drive)
};

// The DOS path that drive Z: gives a host path: the same with backslashes.
std::string OnZ(std::string hostPath) {
  std::replace(hostPath.begin(), hostPath.end(), '/', '\\');
  return "Z:" + hostPath;
}

class DosPathTest : public PrefixTest {
 protected:
  void ExpectHostPaths(const std::vector<PathCase>& cases) const {
    for (const PathCase& c : cases) {
      const std::string expected = c.expected != nullptr ? At(c.expected) : std::string();
      EXPECT_EQ(HostPath(c.dosName), expected) << "name: " << c.dosName;
    }
  }
};

TEST_F(DosPathTest, PrefixComesFromVyrPrefixThenXdgDataHomeThenHome) {
  struct Case {
    std::optional<std::string> vyrPrefix, dataHome, home;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"/opt/p", "/data", "/home/u", "/opt/p"},
      {std::nullopt, "/data", "/home/u", "/data/vyr"},
      {std::nullopt, std::nullopt, "/home/u", "/home/u/.local/share/vyr"},
      {"", "", "/home/u", "/home/u/.local/share/vyr"},  // empty counts as unset
      {"/opt/p/./q/../", std::nullopt, "/home/u", "/opt/p"},
  };
  for (const Case& c : cases) {
    ScopedEnvironment environment;
    environment.Set("VYR_PREFIX", c.vyrPrefix);
    environment.Set("XDG_DATA_HOME", c.dataHome);
    environment.Set("HOME", c.home);
    EXPECT_EQ(PrefixPath(), c.expected);
  }
  ChangeDirectory("");
  ScopedEnvironment environment;
  environment.Set("VYR_PREFIX", "relative/p");
  EXPECT_EQ(PrefixPath(), At("relative/p"));
}

TEST_F(DosPathTest, WithoutDosdevicesDriveCIsDriveCFolderAndZIsTheHostRoot) {
  std::string prefixOnZ = OnZ(prefix_);
  std::transform(prefixOnZ.begin(), prefixOnZ.end(), prefixOnZ.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  EXPECT_EQ(HostPath(prefixOnZ + "\\NEW.TXT"), At("NEW.TXT")) << "Z: matches the host's own names";

  ExpectHostPaths({
      {"C:\\VYR\\DATA.VYR", "drive_c/VYR/DATA.VYR"},  // drive_c need not exist yet
      {"c:\\vyr", "drive_c/vyr"},
      {"C:VYR", "drive_c/VYR"},
      {"C:", "drive_c"},
      {"D:\\VYR", nullptr},
  });
  EXPECT_EQ(HostPath("Z:\\"), "/");
}

TEST_F(DosPathTest, WithDosdevicesEachDriveIsItsEntryThere) {
  MakeFolder("drive_c/Vyr");
  MakeFolder("other");
  MakeLink("../drive_c", "dosdevices/c:");
  MakeLink("../other", "dosdevices/d:");
  MakeLink("../missing", "dosdevices/e:");
  MakeFolder("dosdevices/F:");  // drive entries are lower case
  ExpectHostPaths({
      {"C:\\VYR", "dosdevices/c:/Vyr"},
      {"d:\\x.txt", "dosdevices/d:/x.txt"},
      {"E:\\x.txt", nullptr},  // a link to nothing is no drive
      {"F:\\x.txt", nullptr},
      {"Z:\\etc", nullptr},  // only the drives listed there
  });
}

TEST_F(DosPathTest, ComponentsMatchExistingEntriesWithoutRegardToCaseExactFirst) {
  WriteFile("drive_c/Vyr/Data.vyr", "");
  MakeFolder("drive_c/Mixed");
  MakeFolder("drive_c/MIXED");
  MakeFolder("drive_c/\xC9T\xC9");  // Windows-1252 capitals
  ExpectHostPaths({
      {"C:\\VYR\\DATA.VYR", "drive_c/Vyr/Data.vyr"},
      {"C:\\vyr\\data.VYR", "drive_c/Vyr/Data.vyr"},
      {"C:\\Mixed\\a", "drive_c/Mixed/a"},
      {"C:\\MIXED\\a", "drive_c/MIXED/a"},
      {"C:\\mixed\\a", "drive_c/MIXED/a"},  // of two inexact matches, the lower in byte order
      {"C:\\\xE9t\xE9", "drive_c/\xC9T\xC9"},
      {"C:\\Vyr\\NewDir\\New.Txt", "drive_c/Vyr/NewDir/New.Txt"},  // new names as written
  });
}

TEST_F(DosPathTest, DotsSeparatorsAndEmptyComponents) {
  WriteFile("drive_c/Vyr/Data.vyr", "");
  ExpectHostPaths({
      {"C:\\.\\VYR\\.\\DATA.VYR", "drive_c/Vyr/Data.vyr"},
      {"C:\\VYR\\..\\VYR\\DATA.VYR", "drive_c/Vyr/Data.vyr"},
      {"C:\\..\\..\\VYR", "drive_c/Vyr"},  // never above the drive's root
      {"C:\\NEW\\..\\..\\VYR", "drive_c/Vyr"},
      {"C:/VYR/DATA.VYR", "drive_c/Vyr/Data.vyr"},
      {"C:\\VYR/DATA.VYR", "drive_c/Vyr/Data.vyr"},
      {"C:\\\\VYR\\\\DATA.VYR", "drive_c/Vyr/Data.vyr"},
      {"C:\\VYR\\", "drive_c/Vyr"},
      {"C:\\..", "drive_c"},
  });
}

// Every name is a DOS name: one without a drive is relative to the current directory, one
// starting with a separator is on the current directory's drive, "C:X" is relative to C:'s
// current directory.
TEST_F(DosPathTest, NamesWithoutADriveOrRootAreTakenFromTheCurrentDirectory) {
  WriteFile("drive_c/Vyr/Data.vyr", "");
  MakeFolder("drive_c/Other");
  ChangeDirectory("drive_c/Vyr");
  ExpectHostPaths({
      {"QELCONV.TMP", "drive_c/Vyr/QELCONV.TMP"},
      {"data.vyr", "drive_c/Vyr/Data.vyr"},
      {"SUB", "drive_c/Vyr/SUB"},
      {"SUB\\VYR.EXE", "drive_c/Vyr/SUB/VYR.EXE"},
      {"sub/../DATA.VYR", "drive_c/Vyr/Data.vyr"},
      {"..\\OTHER\\X", "drive_c/Other/X"},
      {"..\\..\\..\\X", "drive_c/X"},  // never above the drive's root
      {"\\VYR\\DATA.VYR", "drive_c/Vyr/Data.vyr"},
      {"/OTHER", "drive_c/Other"},
      {"\\", "drive_c"},
      {"C:DATA.VYR", "drive_c/Vyr/Data.vyr"},  // C:'s current directory is this one
      {"c:..\\other", "drive_c/Other"},
      {"C:", "drive_c/Vyr"},
  });
}

// The folder a name is relative to is taken as the host names it: a backslash in one of
// its names is no separator there, however its DOS form reads.
TEST_F(DosPathTest, ANameRelativeToAFolderStartsFromTheFolderAsTheHostNamesIt) {
  WriteFile("drive_c/Set\\Up/Disk1/Intro.tx_", "");
  WriteFile("Off\\C/Data.vyr", "");
  ChangeDirectory("drive_c/Set\\Up");
  ExpectHostPaths({
      {"DISK1\\INTRO.TX_", "drive_c/Set\\Up/Disk1/Intro.tx_"},
      {"C:disk1", "drive_c/Set\\Up/Disk1"},
      {"..\\X", "drive_c/X"},
      {"..\\..\\..\\X", "drive_c/X"},  // never above the drive's root
  });
  ChangeDirectory("Off\\C");
  ExpectHostPaths({{"data.vyr", "Off\\C/Data.vyr"}, {"..\\Off\\C", "Off/C"}});
  EXPECT_EQ(HostPathFrom(At("drive_c/Set\\Up"), "disk1/intro.TX_"), At("drive_c/Set\\Up/Disk1/Intro.tx_"));
}

TEST_F(DosPathTest, OffDriveCTheCurrentDirectoryIsOnZ) {
  WriteFile("work/Data.vyr", "");
  ChangeDirectory("work");
  ExpectHostPaths({
      {"DATA.VYR", "work/Data.vyr"},
      {"SUB\\NEW.TXT", "work/SUB/NEW.TXT"},
      {"C:VYR", "drive_c/VYR"},  // another drive's current directory is its root
  });
  EXPECT_EQ(HostPath("\\ETC"), "/etc") << "the root of Z:";
  EXPECT_EQ(HostPath(prefix_ + "/work/data.vyr"), At("work/Data.vyr")) << "a host path read as a DOS name on Z:";

  // A dosdevices folder without z: leaves the current directory on no drive: names
  // without a drive still start there, and Z:\ is no drive.
  MakeLink("../drive_c", "dosdevices/c:");
  EXPECT_EQ(HostPath("DATA.VYR"), At("work/Data.vyr"));
  EXPECT_EQ(HostPath("Z:\\ETC"), "");
}

TEST_F(DosPathTest, DosPathNamesTheMostSpecificDrive) {
  WriteFile("drive_c/Vyr/Data.vyr", "");
  EXPECT_EQ(DosPath(At("drive_c/Vyr/Data.vyr")), "C:\\Vyr\\Data.vyr");
  EXPECT_EQ(DosPath(At("drive_c")), "C:\\");
  EXPECT_EQ(DosPath(At("drive_c/New/x.txt")), "C:\\New\\x.txt");
  EXPECT_EQ(DosPath(At("drive_c/Vyr/../Vyr/./Data.vyr")), "C:\\Vyr\\Data.vyr");
  EXPECT_EQ(DosPath("/etc"), "Z:\\etc");
  EXPECT_EQ(DosPath(At("drive_cx/y")), OnZ(At("drive_cx/y"))) << "a sibling is not inside";
  ChangeDirectory("drive_c");
  EXPECT_EQ(DosPath("Vyr/Data.vyr"), "C:\\Vyr\\Data.vyr");
}

TEST_F(DosPathTest, DosPathThroughDosdevicesResolvesLinkedDriveFolders) {
  WriteFile("drive_c/Vyr/Data.vyr", "");
  MakeLink("../drive_c", "dosdevices/c:");
  MakeLink("../drive_c/Vyr", "dosdevices/d:");
  MakeLink("/", "dosdevices/z:");
  EXPECT_EQ(DosPath(At("drive_c/Readme.txt")), "C:\\Readme.txt");
  EXPECT_EQ(DosPath(At("drive_c/Vyr/Data.vyr")), "D:\\Data.vyr");  // nested: the deeper one
  EXPECT_EQ(DosPath(At("dosdevices/c:/Vyr/Data.vyr")), "D:\\Data.vyr");
  EXPECT_EQ(DosPath("/etc/hostname"), "Z:\\etc\\hostname");
}

TEST_F(DosPathTest, DosPathOffEveryDriveFallsBackToZ) {
  MakeLink("../drive_c", "dosdevices/c:");
  MakeFolder("drive_c");
  EXPECT_EQ(DosPath("/etc/hostname"), "Z:\\etc\\hostname");
}

TEST_F(DosPathTest, BareNamesLieInTheWindowsDirectory) {
  WriteFile("drive_c/Windows/vyr.ini", "");
  EXPECT_EQ(WindowsFilePath("VYR.INI"), At("drive_c/Windows/vyr.ini"));
  EXPECT_EQ(WindowsFilePath("WIN.INI"), At("drive_c/Windows/WIN.INI"));
  EXPECT_EQ(WindowsFilePath("C:\\VYR.INI"), At("drive_c/VYR.INI"));
  ChangeDirectory("drive_c");
  EXPECT_EQ(WindowsFilePath(".\\x.ini"), At("drive_c/x.ini")) << "a name with a folder is where it says";
}

TEST_F(DosPathTest, LookupsCreateNothing) {
  ChangeDirectory("");
  for (const char* name : {"C:\\VYR\\DATA.VYR", "D:\\W", "Z:\\TMP\\Q"}) HostPath(name);
  DosPath(At("drive_c/VYR"));
  WindowsFilePath("VYR.INI");
  EXPECT_TRUE(std::filesystem::is_empty(prefix_));
}

TEST(WindowsDirectoryTest, CopiesAtMostSizeLessOneAndReturnsTheCount) {
  struct Case {
    UINT size;
    const char* windows;
    const char* system;
  };
  for (const Case& c : std::vector<Case>{{260, "C:\\WINDOWS", "C:\\WINDOWS\\SYSTEM"},
                                         {11, "C:\\WINDOWS", "C:\\WINDOWS"},
                                         {4, "C:\\", "C:\\"},
                                         {1, "", ""}}) {
    char buffer[300];
    EXPECT_EQ(GetWindowsDirectory(buffer, c.size), std::strlen(c.windows));
    EXPECT_STREQ(buffer, c.windows);
    EXPECT_EQ(GetSystemDirectory(buffer, c.size), std::strlen(c.system));
    EXPECT_STREQ(buffer, c.system);
  }
  char untouched[] = "x";
  EXPECT_EQ(GetWindowsDirectory(untouched, 0), 0u);
  EXPECT_STREQ(untouched, "x");
}

}  // namespace
}  // namespace win
