/*
 * Checks the profile reading calls against INI files written under the fixture's prefix, from the
 * rules for matching names to how soon a change on disk shows. Tests write a file, change it, its
 * folder, the environment or the current directory, and ask again through Value, which waits
 * before it calls so that the change is old enough to count. Tests of a change tend to ask
 * beforehand too, so that an answer kept from the earlier state would be caught.
 */
#include "platform/win/kernel/profile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/prefix/prefix_fixture.h"

namespace win {
namespace {

// Passed as the default, and a value that no file written here holds, so getting it back means the
// lookup found no entry; a key with an empty value gives "" instead.
constexpr const char* kMissing = "<default>";

// A change shows once it is a millisecond old.
void Settle() { ::usleep(1500); }

class ProfileTest : public PrefixTest {
 protected:
  // Asked once every change made before is a millisecond old.
  static std::string Value(const char* section, const char* key, const char* fileName = "VYR.INI") {
    Settle();
    char buffer[260];
    GetPrivateProfileString(section, key, kMissing, buffer, sizeof buffer, fileName);
    return buffer;
  }

  void WriteProfile(const std::string& bytes, const std::string& name = "VYR.INI") const {
    WriteFile("drive_c/WINDOWS/" + name, bytes);
  }

  // Rewrites the file's bytes in place: same inode, and with a text of the same size, the
  // same size and (within a timestamp tick) the same modification time.
  void RewriteInPlace(const std::string& bytes, const std::string& name = "VYR.INI") const {
    // Mode r+b opens an existing file without truncating it, so a shorter text would leave the
    // tail of the old one behind; callers pass texts of equal length, such as "parent" and
    // "child!". A failed assertion returns from this helper only, and the calling test goes on.
    FILE* file = std::fopen(At("drive_c/WINDOWS/" + name).c_str(), "r+b");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
};

TEST_F(ProfileTest, LookupRules) {
  WriteProfile(
      "orphan=before any section\n"
      "; AL=commented out\n"
      "[Vyr]\n"
      "AL=Urgent\n"
      "AL=Second AL is never seen\n"
      "  AM  =  \t Soon \t \n"
      "AN=Windows line end\r\n"
      "   ; AO=indented comment\n"
      "a line without an equals sign\n"
      "AP=a=b ; not a comment\n"
      "EMPTY=\n"
      "Caf\xC9=\xE9\xFF bytes\n"
      "[  Intl  ]\r\n"
      "sShortDate=d/M/yy\n"
      "[VYR]\n"
      "AL=Second section is never seen\n"
      "ONLYLATER=x\n");
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  };
  // The rows for AL and ONLYLATER belong together: [Vyr] and [VYR] are one name, so the search
  // ends in the first and never reaches the second. AP is split at its first '=', which leaves
  // "a=b ; not a comment" as the value.
  const std::vector<Case> cases = {
      {"Vyr", "AL", "Urgent"},
      {"vYR", "al", "Urgent"},  // names without regard to case
      {"Vyr", "AM", "Soon"},    // trimmed of spaces and tabs
      {"Vyr", "AN", "Windows line end"},
      {"Vyr", "AO", kMissing},
      {"Vyr", "AP", "a=b ; not a comment"},
      {"Vyr", "EMPTY", ""},                  // present, so not the default
      {"Vyr", "caf\xE9", "\xE9\xFF bytes"},  // Windows-1252 letters, bytes as they are
      {"Vyr", "ONLYLATER", kMissing},        // only the first section of a name counts
      {"Vyr", "orphan", kMissing},
      {"intl", "sShortDate", "d/M/yy"},
      {"Vyr", "a line without an equals sign", kMissing},
      {"NoSuchSection", "AL", kMissing},
      {"Vyr", "NoSuchKey", kMissing},
  };
  for (const Case& c : cases) EXPECT_EQ(Value(c.section, c.key), c.expected) << c.section << "/" << c.key;
}

TEST_F(ProfileTest, NamesInAReusedBufferAreLookedUpAfresh) {
  // A buffer that holds another name at the same address must not get the answer of the
  // first.
  WriteProfile("[Vyr]\nAL=Urgent\nAM=Soon\n[Intl]\nAL=other section\n");
  char section[8] = "Vyr";
  char key[8] = "AL";
  EXPECT_EQ(Value(section, key), "Urgent");
  // Only the byte changes, not the address, so a lookup that compared pointers would still answer
  // "Urgent".
  key[1] = 'M';
  EXPECT_EQ(Value(section, key), "Soon");
  std::strcpy(section, "Intl");
  key[1] = 'L';
  EXPECT_EQ(Value(section, key), "other section");
  char file[16] = "VYR.INI";
  WriteProfile("[Vyr]\nAL=from win.ini\n", "WIN.INI");
  EXPECT_EQ(Value("Vyr", "AL", file), "Urgent");
  std::strcpy(file, "WIN.INI");
  EXPECT_EQ(Value("Vyr", "AL", file), "from win.ini");
}

TEST_F(ProfileTest, ManyFilesEachKeepTheirOwnValues) {
  // More files than the cache keeps names for: every answer still comes from its file.
  static const char* const kNames[] = {"F00.INI", "F01.INI", "F02.INI", "F03.INI", "F04.INI", "F05.INI", "F06.INI",
                                       "F07.INI", "F08.INI", "F09.INI", "F10.INI", "F11.INI", "F12.INI", "F13.INI",
                                       "F14.INI", "F15.INI", "F16.INI", "F17.INI", "F18.INI", "F19.INI"};
  for (const char* name : kNames) WriteProfile(std::string("[Vyr]\nAL=") + name + "\n", name);
  for (int round = 0; round < 3; ++round) {
    for (const char* name : kNames) EXPECT_EQ(Value("Vyr", "AL", name), name);
  }
  WriteProfile("[Vyr]\nAL=changed\n", kNames[0]);
  EXPECT_EQ(Value("Vyr", "AL", kNames[0]), "changed");
}

TEST_F(ProfileTest, MissingFileGivesTheDefaults) {
  EXPECT_EQ(Value("Vyr", "AL"), kMissing);
  char buffer[16] = "junk";
  // A null default counts as an empty one: the call still writes the NUL over "junk" and returns
  // 0.
  EXPECT_EQ(GetPrivateProfileString("Vyr", "AL", nullptr, buffer, sizeof buffer, "VYR.INI"), 0);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(GetPrivateProfileInt("Vyr", "I", 7, "VYR.INI"), 7u);
  EXPECT_EQ(GetProfileInt("intl", "iTime", 1), 1u);
}

TEST_F(ProfileTest, IntegersAreTheLeadingDigits) {
  WriteProfile("[Vyr]\nI=15\nJ=  42xyz \nK=abc\nL=\nM=-5\nN=4294967296\nO=4294967297\nP=007\nQ=3.9\n");
  struct Case {
    const char* key;
    UINT expected;
  };
  // L is present but empty and gives 0, while Missing gives the default, -1 seen as a UINT. N is
  // 2^32 and wraps to 0, O is one more and wraps to 1; M starts with a minus sign, not a digit,
  // and gives 0.
  for (const Case& c : std::vector<Case>{{"I", 15},
                                         {"J", 42},
                                         {"K", 0},
                                         {"L", 0},
                                         {"M", 0},
                                         {"N", 0},  // wraps as unsigned arithmetic does
                                         {"O", 1},
                                         {"P", 7},
                                         {"Q", 3},
                                         {"Missing", 0xFFFFFFFFu}}) {
    EXPECT_EQ(GetPrivateProfileInt("Vyr", c.key, -1, "VYR.INI"), c.expected) << c.key;
  }
}

TEST_F(ProfileTest, StringsAreCutToTheBufferAndTheCountCopiedReturned) {
  WriteProfile("[Vyr]\nAL=Urgent\n");
  struct Case {
    const char* key;
    int size;
    int count;
    const char* copied;
  };
  // The count leaves out the NUL: "Urgent" needs 7 bytes, so size 7 returns 6, while size 6 keeps
  // "Urgen" and returns 5. The default is cut in the same way.
  for (const Case& c : std::vector<Case>{{"AL", 260, 6, "Urgent"},
                                         {"AL", 7, 6, "Urgent"},
                                         {"AL", 6, 5, "Urgen"},
                                         {"AL", 1, 0, ""},
                                         {"Missing", 4, 3, "def"},
                                         {"Missing", 3, 2, "de"}}) {
    char buffer[300];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(GetPrivateProfileString("Vyr", c.key, "default", buffer, c.size, "VYR.INI"), c.count);
    EXPECT_STREQ(buffer, c.copied) << c.key << " in " << c.size;
  }
  // With no room even for the NUL, the buffer must stay as it was. A size of -1 would become a
  // huge one if it were converted to an unsigned type unchecked.
  for (const int size : {0, -1}) {
    char buffer[] = "untouched";
    EXPECT_EQ(GetPrivateProfileString("Vyr", "AL", "default", buffer, size, "VYR.INI"), 0);
    EXPECT_STREQ(buffer, "untouched");
  }
}

TEST_F(ProfileTest, BareNamesLieInTheWindowsDirectoryAndOtherNamesWhereTheySay) {
  WriteFile("drive_c/windows/vyr.ini", "[Vyr]\nAL=windows\n");
  WriteFile("drive_c/windows/Win.ini", "[intl]\nsTime=:\niTime=1\n");
  WriteFile("drive_c/VYR/VYR.INI", "[Vyr]\nAL=product folder\n");
  WriteFile("drive_c/elsewhere/x.ini", "[Vyr]\nAL=root of the drive\n");
  ChangeDirectory("drive_c/VYR");  // a bare name is not looked for in the current directory
  EXPECT_EQ(Value("Vyr", "AL", "VYR.INI"), "windows");
  EXPECT_EQ(Value("Vyr", "AL", "C:\\VYR\\VYR.INI"), "product folder");
  // A separator makes the name a path, here taken from the current directory drive_c/VYR: up one
  // level and down again to the same file.
  EXPECT_EQ(Value("Vyr", "AL", "../VYR/VYR.INI"), "product folder");
  // No drive letter, so the root is that of the current directory's drive, which is C: after
  // ChangeDirectory.
  EXPECT_EQ(Value("Vyr", "AL", "\\ELSEWHERE\\X.INI"), "root of the drive");
  char buffer[16];
  EXPECT_EQ(GetProfileString("INTL", "STIME", "?", buffer, sizeof buffer), 1);
  EXPECT_STREQ(buffer, ":");
  EXPECT_EQ(GetProfileInt("intl", "iTime", 0), 1u);
}

TEST_F(ProfileTest, RewriteInPlaceShowsInTheNextCall) {
  WriteProfile("[Vyr]\nI=1\n");
  // Neighbouring rounds write different digits, so an answer left from the round before fails. The
  // file stays 10 bytes long on the same inode, so neither size nor inode tells of the change.
  for (int i = 0; i < 50; ++i) {
    const std::string digit = std::to_string(i % 10);
    RewriteInPlace("[Vyr]\nI=" + digit + "\n");
    EXPECT_EQ(Value("Vyr", "I"), digit);
    EXPECT_EQ(GetPrivateProfileInt("Vyr", "I", -1, "VYR.INI"), static_cast<UINT>(i % 10));
  }
}

TEST_F(ProfileTest, ReplaceByRenameDeleteAndCreateEachShowInTheNextCall) {
  WriteProfile("[Vyr]\nAL=first\n");
  EXPECT_EQ(Value("Vyr", "AL"), "first");

  WriteFile("drive_c/WINDOWS/VYR.NEW", "[Vyr]\nAL=renamed\n");
  std::filesystem::rename(At("drive_c/WINDOWS/VYR.NEW"), At("drive_c/WINDOWS/VYR.INI"));
  EXPECT_EQ(Value("Vyr", "AL"), "renamed");

  std::filesystem::remove(At("drive_c/WINDOWS/VYR.INI"));
  EXPECT_EQ(Value("Vyr", "AL"), kMissing);

  WriteProfile("[Vyr]\nAL=created\n");
  EXPECT_EQ(Value("Vyr", "AL"), "created");

  // The old inode, still open elsewhere, no longer counts.
  WriteFile("drive_c/WINDOWS/VYR.NEW", "[Vyr]\nAL=replacement\n");
  // Opened before the rename, so the handle stays with the old inode while the name moves to the
  // new one; the write below then changes a file that VYR.INI no longer names.
  FILE* old = std::fopen(At("drive_c/WINDOWS/VYR.INI").c_str(), "r+b");
  ASSERT_NE(old, nullptr);
  std::filesystem::rename(At("drive_c/WINDOWS/VYR.NEW"), At("drive_c/WINDOWS/VYR.INI"));
  EXPECT_EQ(Value("Vyr", "AL"), "replacement");
  std::fputs("[Vyr]\nAL=old inode\n", old);
  std::fclose(old);
  EXPECT_EQ(Value("Vyr", "AL"), "replacement");
}

TEST_F(ProfileTest, FoldersAppearingOrChangingShowInTheNextCall) {
  // Asked twice after each change: the second answer comes from the copy the first made.
  const auto expectValue = [this](const char* expected) {
    EXPECT_EQ(Value("Vyr", "AL"), expected);
    EXPECT_EQ(Value("Vyr", "AL"), expected);
  };
  expectValue(kMissing);  // no drive_c at all yet
  WriteFile("drive_c/windows/vyr.ini", "[Vyr]\nAL=lower case\n");
  expectValue("lower case");

  WriteFile("drive_c/windows/VYR.INI", "[Vyr]\nAL=exact\n");  // an exact match now wins
  expectValue("exact");

  std::filesystem::rename(At("drive_c/windows"), At("drive_c/old"));
  expectValue(kMissing);

  // Nothing maps a drive to this folder yet, so the file alone changes no answer. The link below
  // makes it C:, in place of drive_c; the link's target is relative to dosdevices.
  WriteFile("other/WINDOWS/VYR.INI", "[Vyr]\nAL=drive from dosdevices\n");
  expectValue(kMissing);
  MakeLink("../other", "dosdevices/c:");
  expectValue("drive from dosdevices");

  // C: loses its link, and drive_c holds only the folder old, so the default comes back.
  std::filesystem::rename(At("dosdevices/c:"), At("dosdevices/d:"));
  expectValue(kMissing);
}

TEST_F(ProfileTest, ChangeOfPrefixShowsInTheNextCall) {
  // All written first: only the environment changes between the calls.
  WriteProfile("[Vyr]\nAL=first prefix\n");
  WriteFile("second/drive_c/WINDOWS/VYR.INI", "[Vyr]\nAL=second prefix\n");
  WriteFile("data/vyr/drive_c/WINDOWS/VYR.INI", "[Vyr]\nAL=data home\n");
  EXPECT_EQ(Value("Vyr", "AL"), "first prefix");
  {
    ScopedEnvironment environment;
    environment.Set("VYR_PREFIX", At("second"));
    EXPECT_EQ(Value("Vyr", "AL"), "second prefix");
    // With VYR_PREFIX unset, the prefix is the folder vyr below XDG_DATA_HOME, here data/vyr.
    environment.Set("VYR_PREFIX", std::nullopt);
    environment.Set("XDG_DATA_HOME", At("data"));
    EXPECT_EQ(Value("Vyr", "AL"), "data home");
  }
  EXPECT_EQ(Value("Vyr", "AL"), "first prefix");
}

// Writes through one open file each generate the same event; the kernel queues a repeat of
// the last event without signalling it, so each must still be seen.
TEST_F(ProfileTest, RepeatedWritesThroughOneOpenFileEachShowInTheNextCall) {
  WriteProfile("[Vyr]\nI=0\n");
  FILE* file = std::fopen(At("drive_c/WINDOWS/VYR.INI").c_str(), "r+b");
  ASSERT_NE(file, nullptr);
  for (int i = 0; i < 20; ++i) {
    const std::string digit = std::to_string(i % 10);
    // Back to the start, so the text overwrites the last one instead of growing the file; the
    // flush then brings it into the file within this round, as the file is not closed until the
    // loop ends.
    std::fseek(file, 0, SEEK_SET);
    std::fputs(("[Vyr]\nI=" + digit + "\n").c_str(), file);
    std::fflush(file);
    EXPECT_EQ(Value("Vyr", "I"), digit);
  }
  std::fclose(file);
}

TEST_F(ProfileTest, NamesRelativeToTheCurrentDirectoryFollowIt) {
  WriteFile("drive_c/ONE/local.ini", "[Vyr]\nAL=one\n");
  WriteFile("drive_c/TWO/local.ini", "[Vyr]\nAL=two\n");
  ChangeDirectory("drive_c/ONE");
  EXPECT_EQ(Value("Vyr", "AL", "./local.ini"), "one");
  EXPECT_EQ(Value("Vyr", "AL", ".\\LOCAL.INI"), "one") << "a DOS name, matched without regard to case";
  ChangeDirectory("drive_c/TWO");
  EXPECT_EQ(Value("Vyr", "AL", "./local.ini"), "two");
}

TEST_F(ProfileTest, ChangeByAnotherProcessShowsInTheNextCall) {
  WriteProfile("[Vyr]\nAL=parent\n");
  EXPECT_EQ(Value("Vyr", "AL"), "parent");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    RewriteInPlace("[Vyr]\nAL=child!\n");
    ::_exit(0);
  }
  int status = 0;
  // The child must have ended before the question is asked, or the parent could still read the old
  // text.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(Value("Vyr", "AL"), "child!");
}

TEST_F(ProfileTest, ForkedChildSeesItsOwnChanges) {
  WriteProfile("[Vyr]\nAL=before\n");
  EXPECT_EQ(Value("Vyr", "AL"), "before");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Results go into flags and out through the exit status, since a failed expectation recorded
    // in the child's memory would not reach the parent's test run.
    const bool sawOld = Value("Vyr", "AL") == "before";
    RewriteInPlace("[Vyr]\nAL=after!\n");
    const bool sawNew = Value("Vyr", "AL") == "after!";
    ::_exit(sawOld && sawNew ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // WEXITSTATUS means something only after a normal exit, so WIFEXITED is tested first; a child
  // killed by a signal fails here as well.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(Value("Vyr", "AL"), "after!");
}

}  // namespace
}  // namespace win
