// The install list's entries: where each goes, when it is kept or skipped, how a failure
// ends the list, and compressed files arriving as they were.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/win/user/dialog.h"
#include "setup/resource_ids.h"
#include "setup/setup_test_fixture.h"
#include "tests/setup_support/mixed_data.h"
#include "tests/setup_support/szdd.h"

namespace setup_testing {
namespace {

using testing_support::LiteralSzdd;
using testing_support::MixedData;
using testing_support::Mscompress;

class FileCopyTest : public SetupTest {
 protected:
  void SetUp() override {
    SetupTest::SetUp();
    // The disk the sources are on is the current directory, as when setup runs from it.
    std::filesystem::create_directories(At("disk"));
    ASSERT_EQ(::chdir(At("disk").c_str()), 0);
    std::filesystem::create_directories(OnDriveC("VYR"));
    // Every message box is read and answered as a person would.
    win::automation::SetWaitHook([] { return std::optional<std::string>("press ok"); });
  }

  // Runs InstallListedFiles over the entries (the count read already) into C:\VYR\, under
  // a gauge for `count`; `read` receives how far the list was read.
  BOOL Install(const std::string& entries, short count, long* read = nullptr) {
    WriteFile(At("disk/SETUP.INF"), entries);
    std::FILE* list = std::fopen(At("disk/SETUP.INF").c_str(), "r");
    gauge = CreateDialogParam(nullptr, MAKEINTRESOURCE(IDD_GAUGE), owner, GAUGEDLGPROC, count);
    const BOOL result = InstallListedFiles(gauge, "C:\\VYR\\", list, count);
    if (read) *read = std::ftell(list);
    std::fclose(list);
    return result;
  }
  void Source(const std::string& name, const std::string& bytes) const { WriteFile(At("disk/" + name), bytes); }
  std::string Installed(const std::string& relative) const { return ReadFile(OnDriveC(relative)); }
  static std::string StopBox(const std::string& text) { return Line({"box", "Error", text, "stop", "ok"}); }

  HWND gauge = nullptr;
};

TEST_F(FileCopyTest, EachKindOfDestinationAndCompressedFilesArriveAsTheyWere) {
  const std::string program = MixedData(40000, 3), help = "help text of sixteen bytes or more";
  Source("VYR.EX_", Mscompress(program, folder_));
  Source("VYR.HL_", Mscompress(help, folder_));
  Source("TINY.IN_", LiteralSzdd("[Vyr]"));  // too short for mscompress
  Source("PLAIN.TXT", "stored as it is");
  Source("CTL.DL_", LiteralSzdd("library"));
  ASSERT_TRUE(
      Install("VYR.EX_ VYR.EXE 0 1 0\n"
              "VYR.HL_ VYR.HLP 3 1 0\n"
              "TINY.IN_ VYR.INI 1 1 0\n"
              "PLAIN.TXT PLAIN.TXT -1 1 0\n"
              "CTL.DL_ CTL.DLL 2 1 0\n",
              5));
  EXPECT_TRUE(Installed("VYR/VYR.EXE") == program);
  EXPECT_EQ(Installed("VYR/VYR.HLP"), help) << "a kind other than 1 and 2 is the destination";
  EXPECT_EQ(Installed("VYR/PLAIN.TXT"), "stored as it is");
  EXPECT_EQ(Installed("WINDOWS/VYR.INI"), "[Vyr]");
  EXPECT_EQ(Installed("WINDOWS/SYSTEM/CTL.DLL"), "library");
  EXPECT_EQ(filesDone, 5);
  EXPECT_TRUE(Events("box").empty());
}

TEST_F(FileCopyTest, AnExistingTargetIsLeftWhenReplaceIsZeroAndTheGaugeStillAdvances) {
  Source("VYR.IN_", "new settings of sixteen bytes");
  WriteFile(OnDriveC("WINDOWS/VYR.INI"), "the user's settings");
  ASSERT_TRUE(Install("VYR.IN_ VYR.INI 1 0 0\n", 1));
  EXPECT_EQ(Installed("WINDOWS/VYR.INI"), "the user's settings");
  EXPECT_EQ(filesDone, 1);
  ASSERT_TRUE(Install("VYR.IN_ vyr.ini 1 7 0\n", 1));
  EXPECT_EQ(Installed("WINDOWS/VYR.INI"), "new settings of sixteen bytes") << "any other value replaces it";
}

TEST_F(FileCopyTest, Windows30OnlyEntriesAreSkippedLaterAndCompactIsNotedAllTheSame) {
  Source("CTL.DL_", "a library for 3.0 only");
  const std::string entries = "CTL.DL_ CTL.DLL 2 1 1\nCTL.DL_ compact.exe 0 1 5\n";
  for (const char* version : {"3.1", "3.10", "3.95"}) {
    environment_.Set("VYR_WINVER", version);
    compactListed = FALSE;
    ASSERT_TRUE(Install(entries, 2)) << version;
    EXPECT_FALSE(std::filesystem::exists(OnDriveC("WINDOWS/SYSTEM/CTL.DLL"))) << version;
    EXPECT_EQ(filesDone, 0) << "skipped entries do not advance the gauge";
    EXPECT_TRUE(compactListed) << "even when that entry is skipped";
  }
  environment_.Set("VYR_WINVER", "3.0");
  ASSERT_TRUE(Install(entries, 2));
  EXPECT_EQ(Installed("WINDOWS/SYSTEM/CTL.DLL"), "a library for 3.0 only");
  EXPECT_EQ(Installed("VYR/compact.exe"), "a library for 3.0 only");
  EXPECT_EQ(filesDone, 2);
}

TEST_F(FileCopyTest, TheThirdOfFiveFailsWithOneBoxAndTheRestUnread) {
  for (const char* name : {"ONE.TXT", "TWO.TXT", "FOUR.TXT", "FIVE.TXT"}) Source(name, name);
  const std::string three = "ONE.TXT ONE.TXT 0 1 0\nTWO.TXT TWO.TXT 0 1 0\nTHREE.TXT THREE.TXT 0 1 0\n";
  long read = 0;
  EXPECT_FALSE(Install(three + "FOUR.TXT FOUR.TXT 0 1 0\nFIVE.TXT FIVE.TXT 0 1 0\n", 5, &read));
  EXPECT_EQ(Events("box"), std::vector<std::string>{StopBox("Cannot open THREE.TXT.")});
  EXPECT_EQ(Installed("VYR/ONE.TXT"), "ONE.TXT");
  EXPECT_EQ(Installed("VYR/TWO.TXT"), "TWO.TXT");
  EXPECT_FALSE(std::filesystem::exists(OnDriveC("VYR/FOUR.TXT")));
  // Read up to the last field of the failed entry ("%d" leaves the line end behind it).
  EXPECT_EQ(read, static_cast<long>(three.size()) - 1) << "nothing after the failed entry is read";
  EXPECT_EQ(filesDone, 2);
}

TEST_F(FileCopyTest, EntriesThatFailAndWhatTheySay) {
  const std::string compressed = Mscompress(MixedData(30000, 9), folder_);
  Source("CUT.EX_", compressed.substr(0, compressed.size() / 2));
  Source("GOOD.TXT", "a good file");
  Source("LONG-SOURCE-NAME.TXT", "a source with a long name");
  struct Case {
    const char* entry;
    const char* message;
  };
  for (const Case& c : std::vector<Case>{
           {"MISSING.EX_ X.EXE 0 1 0", "Cannot open MISSING.EX_."},
           {"CUT.EX_ CUT.EXE 0 1 0", "Error copying CUT.EX_."},
           // A destination name is a file of the target directory, nowhere else.
           {"GOOD.TXT ..\\ESCAPE.TXT 0 1 0", "Cannot write GOOD.TXT."},
           {"GOOD.TXT C:ESCAPE.TXT 0 1 0", "Cannot write GOOD.TXT."},
           {"GOOD.TXT /tmp/ESCAPE.TXT 0 1 0", "Cannot write GOOD.TXT."},
           {"GOOD.TXT SUB\\ESCAPE.TXT 0 1 0", "Cannot write GOOD.TXT."},
           {"GOOD.TXT .. 0 1 0", "Cannot write GOOD.TXT."},
           // Names longer than their buffers are not cut into the names of other files.
           {"LONG-SOURCE-NAME.TXT X.TXT 0 1 0", "Cannot open LONG-SOURCE-NAM."},
           {"GOOD.TXT A-TARGET-TOO-LONG.TXT 0 1 0", "Cannot write GOOD.TXT."},
       }) {
    journal.clear();
    EXPECT_FALSE(Install(c.entry, 1)) << c.entry;
    EXPECT_EQ(Events("box"), std::vector<std::string>{StopBox(c.message)}) << c.entry;
  }
  // What was expanded of the cut file stays; nothing was written outside the directory.
  EXPECT_GT(Installed("VYR/CUT.EXE").size(), 0u);
  EXPECT_LT(Installed("VYR/CUT.EXE").size(), 30000u);
  EXPECT_FALSE(std::filesystem::exists(OnDriveC("ESCAPE.TXT")));
  EXPECT_FALSE(std::filesystem::exists("/tmp/ESCAPE.TXT"));
  EXPECT_FALSE(std::filesystem::exists(OnDriveC("VYR/SUB")));
  EXPECT_FALSE(std::filesystem::exists(OnDriveC("VYR/LONG-SOURCE-NAM")));
  EXPECT_FALSE(std::filesystem::exists(OnDriveC("VYR/A-TARGET-TOO-")));
}

TEST_F(FileCopyTest, AListThatEndsEarlyIsDamagedAfterTheEntriesBeforeAreInstalled) {
  Source("ONE.TXT", "one");
  for (const char* rest : {"", "TWO.TXT", "TWO.TXT TWO.TXT 0 x 0"}) {
    journal.clear();
    EXPECT_FALSE(Install(std::string("ONE.TXT ONE.TXT 0 1 0\n") + rest, 3)) << rest;
    EXPECT_EQ(Events("box"), std::vector<std::string>{StopBox("Cannot open INF file")}) << rest;
    EXPECT_EQ(Installed("VYR/ONE.TXT"), "one");
  }
}

TEST_F(FileCopyTest, ACountOfZeroReadsNothing) {
  long read = -1;
  EXPECT_TRUE(Install("ONE.TXT ONE.TXT 0 1 0\n", 0, &read));
  EXPECT_EQ(read, 0);
  EXPECT_FALSE(std::filesystem::exists(OnDriveC("VYR/ONE.TXT")));
}

TEST_F(FileCopyTest, BareSourceNamesFollowTheSearchOrderNotTheListsFolder) {
  // The list lies in one folder, the current directory is another.
  WriteFile(OnDriveC("WINDOWS/INWIN.TXT"), "from the Windows directory");
  WriteFile(At("listfolder/BESIDE.TXT"), "beside the list");
  std::filesystem::create_directories(At("listfolder"));
  ASSERT_TRUE(Install("INWIN.TXT INWIN.TXT 0 1 0\n", 1));
  EXPECT_EQ(Installed("VYR/INWIN.TXT"), "from the Windows directory");
  EXPECT_FALSE(Install("BESIDE.TXT BESIDE.TXT 0 1 0\n", 1));
  EXPECT_EQ(Events("box").back(), StopBox("Cannot open BESIDE.TXT."));
}

TEST_F(FileCopyTest, AFileIsNeverCopiedOntoItself) {
  // Installing from the destination itself: the source would be truncated by its copy.
  WriteFile(OnDriveC("VYR/INTRO.TXT"), "the introduction");
  ASSERT_EQ(::chdir(OnDriveC("VYR").c_str()), 0);
  EXPECT_FALSE(Install("INTRO.TXT INTRO.TXT 0 1 0\n", 1));
  EXPECT_EQ(Events("box"), std::vector<std::string>{StopBox("Cannot write INTRO.TXT.")});
  EXPECT_EQ(Installed("VYR/INTRO.TXT"), "the introduction");
}

// Links planted among the targets: a file of the user's that one names is never written,
// a dangling one makes no file where it points; "exists" for a kept file is any entry.
TEST_F(FileCopyTest, TargetsAreNeverWrittenThroughALink) {
  namespace fs = std::filesystem;
  Source("INTRO.TX_", "the introduction");
  Source("VYR.IN_", "new settings");
  WriteFile(At("home/notes.txt"), "the user's own file");
  fs::create_directories(At("elsewhere"));
  fs::create_directories(OnDriveC("WINDOWS"));
  fs::create_symlink(At("home/notes.txt"), OnDriveC("VYR/INTRO.TXT"));
  fs::create_symlink(At("elsewhere/VYR.INI"), OnDriveC("WINDOWS/VYR.INI"));
  fs::create_symlink(At("elsewhere/CTL.INI"), OnDriveC("WINDOWS/CTL.INI"));
  ASSERT_TRUE(Install("INTRO.TX_ INTRO.TXT 0 1 0\nVYR.IN_ VYR.INI 1 0 0\nVYR.IN_ CTL.INI 1 1 0\n", 3));
  EXPECT_EQ(ReadFile(At("home/notes.txt")), "the user's own file");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(OnDriveC("VYR/INTRO.TXT"))));
  EXPECT_EQ(Installed("VYR/INTRO.TXT"), "the introduction");
  EXPECT_TRUE(fs::is_symlink(OnDriveC("WINDOWS/VYR.INI"))) << "kept: a dangling link is an entry that exists";
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(OnDriveC("WINDOWS/CTL.INI")))) << "replaced";
  EXPECT_EQ(Installed("WINDOWS/CTL.INI"), "new settings");
  EXPECT_TRUE(fs::is_empty(At("elsewhere"))) << "nothing made where a link pointed";
  EXPECT_EQ(filesDone, 3);
}

// The copies' permissions under a real umask: no more for the group and others than the
// source grants, read and write for the owner, so that a read-only install medium makes
// targets the next installation can replace.
TEST_F(FileCopyTest, ACopyGrantsNoMoreThanItsSource) {
  struct Case {
    mode_t source, umask, target;
  };
  const mode_t saved = ::umask(022);
  Source("GOOD.TXT", "a good file");
  for (const Case& c : std::vector<Case>{{0640, 022, 0640},
                                         {0600, 022, 0600},
                                         {0444, 022, 0644},
                                         {0444, 027, 0640},
                                         {0666, 077, 0600},
                                         {0755, 002, 0644},
                                         {0664, 002, 0664}}) {
    ::chmod(At("disk/GOOD.TXT").c_str(), c.source);
    ::umask(c.umask);
    const BOOL installed = Install("GOOD.TXT GOOD.TXT 0 1 0\n", 1);
    ::umask(022);
    ASSERT_TRUE(installed);
    struct stat st;
    ASSERT_EQ(::stat(OnDriveC("VYR/GOOD.TXT").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.target) << std::oct << "source " << c.source << ", umask " << c.umask;
  }
  ::umask(saved);
}

TEST_F(FileCopyTest, AReadOnlyTargetDirectoryCannotBeWritten) {
  // As the owner of a read-only folder; root reads and writes any, so the copy runs in a
  // child under an unprivileged user then.
  Source("GOOD.TXT", "a good file");
  std::filesystem::create_directories(OnDriveC("LOCKED"));
  for (const std::string& folder : {folder_, At("disk"), At("prefix"), OnDriveC(""), OnDriveC("LOCKED")})
    ::chmod(folder.c_str(), 0755);
  ::chmod(At("disk/GOOD.TXT").c_str(), 0644);
  ::chmod(OnDriveC("LOCKED").c_str(), 0555);
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    // No windows in the child: the message goes to standard error.
    win::SetUserHost(nullptr);
    ::_exit(CopyListedFile(nullptr, "GOOD.TXT", "GOOD.TXT", "C:\\LOCKED\\", FALSE) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  EXPECT_FALSE(std::filesystem::exists(OnDriveC("LOCKED/GOOD.TXT")));
}

}  // namespace
}  // namespace setup_testing
