/*
 * Checks opening, finding and creating files by DOS name, and the directory calls that take DOS
 * paths, against real files on the host. A test lays out files, folders and links by host path,
 * calls the functions with DOS names, then compares the DOS path or error they report with what
 * the host file system holds afterwards. The current directory and the umask belong to the
 * process, so the steps inside a test depend on their order: a bare or relative name means
 * whatever the last directory change made it mean.
 */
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
  // Gives the bytes unchanged. A file that cannot be opened reads as "", the same as an empty one,
  // so existence needs its own check.
  std::string ReadText(const std::string& relative) const {
    std::ifstream in(At(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // The DOS path that OpenFile reports for a name, or "" when it finds nothing.
  std::string Found(const char* name) const {
    // Left uninitialised: the path is read only after a successful call, and is copied into the
    // returned string before this goes out of scope.
    OFSTRUCT of;
    return OpenFile(name, &of, OF_EXIST) != HFILE_ERROR ? of.szPathName : "";
  }
};

TEST_F(OpenFileTest, ExistTestsAFileAndReportsWhereItIs) {
  WriteFile("drive_c/VYR/VYR.EXE", "MZ");
  MakeFolder("drive_c/VYR/SUB");
  OFSTRUCT of;
  // Asked for in lower case, while the path expected back has the upper case the file was written
  // with.
  const HFILE file = OpenFile("c:\\vyr\\vyr.exe", &of, OF_EXIST);
  EXPECT_NE(file, HFILE_ERROR);
  EXPECT_STREQ(of.szPathName, "C:\\VYR\\VYR.EXE");
  EXPECT_EQ(of.nErrCode, 0);
  // The handle is itself a descriptor number, and F_GETFD fails on one that is not open. This
  // comes before the next OpenFile, which could be given the same number again.
  EXPECT_EQ(::fcntl(file, F_GETFD), -1) << "OF_EXIST closes the file again";
  EXPECT_EQ(OpenFile("C:\\VYR\\MISSING.EXE", &of, OF_EXIST), HFILE_ERROR);
  EXPECT_EQ(of.nErrCode, 2);
  EXPECT_EQ(OpenFile("C:\\VYR\\SUB", &of, OF_EXIST), HFILE_ERROR) << "a folder is not a file";
  EXPECT_EQ(OpenFile("Q:\\X", &of, OF_EXIST), HFILE_ERROR) << "no such drive";
}

TEST_F(OpenFileTest, BareNamesAreLookedForAlongTheSearchOrder) {
  // The current directory, the Windows directory, the system directory, the program's.
  WriteFile("drive_c/WINDOWS/SYSTEM/INSYS.DLL", "");
  // BOTH.DLL lies in two searched directories and HERE.TXT in two others, so finding the right
  // copy proves the order and not just that the places are searched.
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
  // The current directory, work, has no BOTH.DLL. The copy in the Windows directory would be found
  // if the leading folder did not stop the search.
  EXPECT_EQ(Found(".\\BOTH.DLL"), "") << "a name with a folder is not looked for";

  const std::string module = ModuleHostPath();
  // The program's folder is shared by every run of this binary, so the process id keeps runs at
  // the same time apart, and the file is removed by hand below.
  const std::string beside = module.substr(0, module.rfind('/')) + "/BESIDE-" + std::to_string(::getpid()) + ".TXT";
  // The temporary stream closes at the end of the statement, so the empty file is there before the
  // lookup.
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
  // A refused creation must not leave the missing folder behind either.
  EXPECT_FALSE(std::filesystem::exists(At("drive_c/VYR")));
}

// Links planted where a file is to be created: the file of the user that a link names is
// never written, and a dangling link makes no file where it points.
TEST_F(OpenFileTest, CreatingReplacesALinkAndNeverWritesThroughIt) {
  WriteFile("mine.txt", "the user's own file");
  MakeFolder("drive_c/VYR");
  MakeFolder("elsewhere");
  std::filesystem::create_symlink(At("mine.txt"), At("drive_c/VYR/INTRO.TXT"));
  // The folder elsewhere exists, so a creation that followed this dangling link would succeed and
  // leave a file there for the emptiness check to catch.
  std::filesystem::create_symlink(At("elsewhere/VYR.INI"), At("drive_c/VYR/VYR.INI"));
  std::filesystem::create_symlink(At("drive_c/VYR/INTRO.TXT"), At("drive_c/VYR/CHAIN.TXT"));
  for (const char* name : {"C:\\VYR\\INTRO.TXT", "C:\\VYR\\VYR.INI", "C:\\VYR\\CHAIN.TXT"}) {
    OFSTRUCT of;
    const HFILE file = OpenFile(name, &of, OF_CREATE);
    ASSERT_NE(file, HFILE_ERROR) << name;
    EXPECT_EQ(::write(file, "new", 3), 3);
    _lclose(file);
  }
  EXPECT_EQ(ReadText("mine.txt"), "the user's own file");
  EXPECT_TRUE(std::filesystem::is_empty(At("elsewhere")));
  for (const char* name : {"INTRO.TXT", "VYR.INI", "CHAIN.TXT"}) {
    const std::string path = At(std::string("drive_c/VYR/") + name);
    // symlink_status looks at the entry itself; a plain status would follow a surviving link and
    // call its target regular. CHAIN.TXT depends on this, since INTRO.TXT already reads "new" by
    // the time it is opened.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path))) << name;
    EXPECT_EQ(ReadText(std::string("drive_c/VYR/") + name), "new") << name;
  }
}

// For OF_EXIST every entry is there, a link too, whether it points anywhere or not; a
// folder still is no file.
TEST_F(OpenFileTest, ExistCountsALinkDanglingOrNot) {
  WriteFile("mine.txt", "");
  MakeFolder("drive_c/WINDOWS/SUB");
  std::filesystem::create_symlink(At("nowhere/VYR.INI"), At("drive_c/WINDOWS/VYR.INI"));
  std::filesystem::create_symlink(At("mine.txt"), At("drive_c/WINDOWS/MINE.TXT"));
  OFSTRUCT of;
  EXPECT_NE(OpenFile("C:\\WINDOWS\\VYR.INI", &of, OF_EXIST), HFILE_ERROR);
  // The path reported is the link's own, not the place it points to.
  EXPECT_STREQ(of.szPathName, "C:\\WINDOWS\\VYR.INI");
  EXPECT_NE(OpenFile("C:\\WINDOWS\\MINE.TXT", &of, OF_EXIST), HFILE_ERROR);
  EXPECT_EQ(OpenFile("C:\\WINDOWS\\SUB", &of, OF_EXIST), HFILE_ERROR);
  EXPECT_EQ(OpenFile("C:\\WINDOWS\\NONE.INI", &of, OF_EXIST), HFILE_ERROR);
  EXPECT_FALSE(std::filesystem::exists(At("nowhere")));
  EXPECT_EQ(OpenFile("C:\\WINDOWS\\VYR.INI", &of, OF_READ), HFILE_ERROR) << "reading follows it, to nothing";
}

TEST_F(OpenFileTest, ANewFileTakesTheModeAskedForUnderTheUmask) {
  // 022 takes write permission from group and others: 0666 becomes 0644, while 0600 and 0640 hold
  // neither bit and stay as asked. The old mask is kept to be put back at the end.
  const mode_t saved = ::umask(022);
  struct Case {
    mode_t asked, made;
  };
  int n = 0;
  for (const Case& c : std::vector<Case>{{0666, 0644}, {0600, 0600}, {0640, 0640}}) {
    const std::string name = "C:\\WINDOWS\\NEW" + std::to_string(n++) + ".TXT";
    // Called directly because OpenFile has no parameter for the mode; it also covers a null
    // OFSTRUCT.
    const OpenedFile file = OpenNamedFile(name.c_str(), nullptr, OF_CREATE, c.asked);
    ASSERT_GE(file.fd, 0);
    struct stat st;
    ASSERT_EQ(::fstat(file.fd, &st), 0);
    EXPECT_EQ(st.st_mode & 0777, c.made) << std::oct << c.asked;
    ::close(file.fd);
  }
  ::umask(saved);
}

TEST_F(OpenFileTest, NothingIsMadeInADrivesFolderOfTheUsersOwn) {
  // A relative link target counts from the folder holding the link, so dosdevices/../mine is the
  // mine checked below, which does not exist yet.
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
  // The two failed changes must leave the current directory where it was.
  EXPECT_STREQ(dos::getcwd(cwd, sizeof cwd), "C:\\VYR");

  WriteFile("drive_c/VYR/Setup.inf", "3\n");
  std::FILE* list = dos::fopen("C:\\VYR\\SETUP.INF", "r");
  ASSERT_NE(list, nullptr);
  int count = 0;
  EXPECT_EQ(std::fscanf(list, "%d", &count), 1);
  EXPECT_EQ(count, 3);
  std::fclose(list);
  // A plain open of a pipe for reading waits for a writer, so the call must refuse it without
  // blocking. The bare name is found through the earlier change to C:\VYR.
  ASSERT_EQ(::mkfifo(At("drive_c/VYR/PIPE").c_str(), 0600), 0);
  EXPECT_EQ(dos::fopen("PIPE", "r"), nullptr) << "a pipe is not a file";
  EXPECT_EQ(dos::fopen("C:\\VYR", "r"), nullptr);
}

// No DOS name holds a '"' or a control character: such a folder is neither entered nor made.
TEST_F(OpenFileTest, NamesNoDosNameCanBeAreRefused) {
  // This folder really exists on the host, so entering it can fail only because of its name.
  MakeFolder("drive_c/Q\"Q");
  // An octal escape takes at most three digits, so the B after \001 and \177 remains a letter of
  // its own.
  for (const char* name : {"C:\\Q\"Q", "C:\\NEW\"", "C:\\A\tB", "C:\\A\nB", "C:\\A\001B", "C:\\A\177B"}) {
    EXPECT_EQ(dos::chdir(name), -1) << name;
    EXPECT_EQ(dos::mkdir(name), -1) << name;
  }
  // The one entry is the folder made above. The count comes before the next call, which does add a
  // folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(At("drive_c")), {}), 1) << "nothing made";
  EXPECT_EQ(dos::mkdir("C:\\A,B(C)[D]"), 0) << "what the command language gives a meaning is a name all the same";
}

TEST_F(OpenFileTest, FullPathsPutTheDriveAndRootInFront) {
  MakeFolder("drive_c/WORK/sub2");
  ChangeDirectory("drive_c/WORK");
  struct Case {
    const char* name;
    const char* full;
  };
  // Apart from sub2 and WORK, the names lead to nothing on the drive: a full path is worked out
  // without the file having to exist. From C:\WORK, "c:..\A" goes up one level to C:\A.
  for (const Case& c : std::vector<Case>{
           {"SUB", "C:\\WORK\\SUB"},
           {"SUB\\X\\..\\Y", "C:\\WORK\\SUB\\Y"},
           {"\\VYR", "C:\\VYR"},
           {"C:VYR", "C:\\WORK\\VYR"},
           {"c:..\\A", "C:\\A"},
           {"SUB2", "C:\\WORK\\sub2"},  // as the drive spells it
           {"C:\\WORK", "C:\\WORK"},
       }) {
    char full[128];
    ASSERT_NE(dos::_fullpath(full, c.name, sizeof full), nullptr) << c.name;
    EXPECT_STREQ(full, c.full) << c.name;
  }
  // C:\WORK\SUB needs 12 bytes with its NUL, C:\VYR needs 7, so nine bytes separate the two cases.
  char small[9];
  EXPECT_EQ(dos::_fullpath(small, "SUB", sizeof small), nullptr) << "C:\\WORK\\SUB does not fit";
  EXPECT_NE(dos::_fullpath(small, "\\VYR", sizeof small), nullptr);
  char full[128];
  EXPECT_EQ(dos::_fullpath(full, "Q:X", sizeof full), nullptr) << "no such drive";
  // A host name holding a backslash has no DOS form that names it again.
  MakeFolder("drive_c/WORK/A\\B/SUB");
  ChangeDirectory("drive_c/WORK/A\\B");
  full[0] = '\0';
  EXPECT_EQ(dos::_fullpath(full, "SUB", sizeof full), nullptr);
  EXPECT_STREQ(full, "") << "untouched";
}

// The current directory is gone back to whatever its name: one whose DOS form does not fit
// a buffer, one holding a backslash, one renamed meanwhile.
TEST_F(OpenFileTest, ASavedDirectoryIsGoneBackToWhateverItsName) {
  // Thirty levels of 19 characters add 570 to the path, far beyond the 144-byte buffer used below.
  std::string deep = "work";
  for (int i = 0; i < 30; ++i) deep += "/a-folder-deep-down";
  MakeFolder(deep);
  MakeFolder("back\\slash");
  MakeFolder("old");
  MakeFolder("drive_c/VYR");
  for (const std::string& folder : {deep, std::string("back\\slash"), std::string("old")}) {
    ChangeDirectory(folder);
    const std::string before = std::filesystem::current_path();
    {
      // The inner block ends this object's life, and with it the stay in C:\VYR, before the
      // current directory is read again.
      SavedDirectory saved;
      ASSERT_EQ(dos::chdir("C:\\VYR"), 0);
      // Renamed while the process is elsewhere, so going back by the remembered name would fail;
      // the directory itself must be found under its new one.
      if (folder == "old") std::filesystem::rename(At("old"), At("new"));
    }
    const std::string now = std::filesystem::current_path();
    EXPECT_EQ(now, folder == "old" ? At("new") : before) << folder;
  }
  char cwd[144];
  ChangeDirectory(deep);
  EXPECT_EQ(dos::getcwd(cwd, sizeof cwd), nullptr) << "the DOS form does not fit 144 bytes";
}

}  // namespace
}  // namespace win
