// The groups file as several programs share it: changes of another process are kept,
// what is not text is left alone, and the file is never written through a link.
#include "setup/progman/groups_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/prefix/scratch_folder.h"

namespace progman {
namespace {

namespace fs = std::filesystem;

class GroupsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prefix_ = testing_support::MakeScratchFolder("vyr-groups");
    environment_.Set("VYR_PREFIX", prefix_);
  }
  void TearDown() override { testing_support::RemoveScratchFolder(prefix_); }

  std::string At(const std::string& relative) const { return prefix_ + "/" + relative; }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  // One change as the stand-in makes it for an execute.
  static bool Change(ProgramGroups& groups, const std::string& commands) {
    return ChangeGroupsFile(groups, [&](ProgramGroups& g) { return g.Execute(commands); });
  }
  // Runs body in a child process; its exit status.
  static int InChild(const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) ::_exit(body());
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(prefix_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string prefix_;
  testing_support::ScopedEnvironment environment_;
};

TEST_F(GroupsFileTest, AChangeOfAnotherProcessBetweenTwoExecutesIsKept) {
  ProgramGroups groups(false);
  ASSERT_TRUE(Change(groups, "[CreateGroup(vyr)]"));
  // Another program of the user's adds a group of its own meanwhile.
  ASSERT_EQ(InChild([] {
              ProgramGroups theirs(false);
              return Change(theirs, "[CreateGroup(Games)][AddItem(C:\\SOL.EXE, Solitaire)]") ? 0 : 1;
            }),
            0);
  ASSERT_TRUE(Change(groups, "[AddItem(C:\\VYR\\VYR.EXE, vyr)]")) << "the group that the commands work on is kept";
  const std::string text = Read(GroupsFilePath());
  EXPECT_NE(text.find("\n[vyr]\nvyr\tC:\\VYR\\VYR.EXE\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n[Games]\nSolitaire\tC:\\SOL.EXE\n"), std::string::npos) << text;
}

// Two programs changing the file at the same time: each change is made to the file as the
// other left it, so that none is lost.
TEST_F(GroupsFileTest, ChangesOfTwoProcessesAtOnceAreAllKept) {
  const auto makeGroups = [](const char* who) {
    ProgramGroups groups(false);
    for (int i = 0; i < 25; ++i)
      if (!Change(groups, "[CreateGroup(" + std::string(who) + std::to_string(i) + ")]")) return 1;
    return 0;
  };
  std::fflush(nullptr);
  const pid_t other = ::fork();
  if (other == 0) ::_exit(makeGroups("child"));
  EXPECT_EQ(makeGroups("parent"), 0);
  int status = 0;
  ::waitpid(other, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ProgramGroups read(false);
  ASSERT_TRUE(read.ReadText(Read(GroupsFilePath())));
  EXPECT_EQ(read.groups().size(), 50u);
}

// A process holding the lock: the change waits for it, and is made to the file as that
// process left it.
TEST_F(GroupsFileTest, AChangeWaitsForTheProcessHoldingTheFile) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  std::fflush(nullptr);
  const pid_t holder = ::fork();
  if (holder == 0) {
    const int folder = ::open(prefix_.c_str(), O_RDONLY | O_DIRECTORY);
    if (folder < 0 || ::flock(folder, LOCK_EX) != 0) ::_exit(1);
    [[maybe_unused]] const ssize_t told = ::write(ready[1], "x", 1);
    ::usleep(300000);
    Write(GroupsFilePath(), "[Held]\nItem\tC:\\HELD.EXE\n");
    ::_exit(0);
  }
  char byte;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ProgramGroups groups(false);
  EXPECT_TRUE(Change(groups, "[CreateGroup(vyr)]"));
  int status = 0;
  ::waitpid(holder, &status, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_EQ(Read(GroupsFilePath()), "[Held]\nItem\tC:\\HELD.EXE\n\n[vyr]\n");
}

// A file the stand-in cannot read as text is left as it is; the commands are carried out
// all the same, and not saved.
TEST_F(GroupsFileTest, AFileThatIsNotTextIsLeftUntouched) {
  const std::string binary("[vyr]\nvyr\tC:\\VYR.EXE\n\0\x01\x02\xFF", 24);
  struct Case {
    const char* form;
    std::function<void(const std::string&)> make;
  };
  for (const Case& c : std::vector<Case>{
           {"a NUL byte", [&](const std::string& path) { Write(path, binary); }},
           {"a FIFO", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); }},
           {"a folder", [](const std::string& path) { fs::create_directory(path); }},
       }) {
    fs::remove_all(GroupsFilePath());
    c.make(GroupsFilePath());
    const fs::file_status before = fs::symlink_status(GroupsFilePath());
    ProgramGroups groups(false);
    EXPECT_FALSE(Change(groups, "[CreateGroup(vyr)]")) << c.form;
    EXPECT_FALSE(Change(groups, "[AddItem(C:\\VYR\\VYR.EXE, vyr)]")) << c.form;
    ASSERT_EQ(groups.groups().size(), 1u) << c.form;
    EXPECT_EQ(groups.groups()[0].items.size(), 1u) << c.form << ": carried out all the same";
    EXPECT_EQ(fs::symlink_status(GroupsFilePath()).type(), before.type()) << c.form;
    EXPECT_EQ(Entries(), std::vector<std::string>{"progman-groups.txt"}) << c.form << ": nothing left beside it";
  }
  EXPECT_TRUE(Read(GroupsFilePath()).empty());
  fs::remove_all(GroupsFilePath());
  Write(GroupsFilePath(), binary);
  ProgramGroups groups(false);
  Change(groups, "[CreateGroup(vyr)]");
  EXPECT_TRUE(Read(GroupsFilePath()) == binary);
}

// Links planted where the file is written: at the name a writer of the file used for its
// new file, and as the file itself. Neither is written through.
TEST_F(GroupsFileTest, TheFileIsNeverWrittenThroughALink) {
  Write(At("mine.txt"), "the user's own file");
  fs::create_symlink(At("mine.txt"), GroupsFilePath() + ".part");
  ProgramGroups groups(false);
  ASSERT_TRUE(Change(groups, "[CreateGroup(vyr)]"));
  EXPECT_EQ(Read(At("mine.txt")), "the user's own file");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(GroupsFilePath())));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"mine.txt", "progman-groups.txt", "progman-groups.txt.part"}));

  // The file as a link to the user's file: read through it, replaced by the new file.
  fs::remove(GroupsFilePath());
  Write(At("mine.txt"), "[Games]\n");
  fs::create_symlink(At("mine.txt"), GroupsFilePath());
  ASSERT_TRUE(Change(groups, "[CreateGroup(vyr)]"));
  EXPECT_EQ(Read(At("mine.txt")), "[Games]\n");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(GroupsFilePath())));
  EXPECT_EQ(Read(GroupsFilePath()), "[Games]\n\n[vyr]\n");
}

TEST_F(GroupsFileTest, ANewFileIsTheOwnersAndAReplacedOneKeepsItsMode) {
  const mode_t saved = ::umask(022);
  ProgramGroups groups(false);
  ASSERT_TRUE(Change(groups, "[CreateGroup(vyr)]"));
  struct stat st;
  ASSERT_EQ(::stat(GroupsFilePath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  for (const mode_t mode : {0640, 0644, 0604}) {
    ::chmod(GroupsFilePath().c_str(), mode);
    ASSERT_TRUE(Change(groups, "[CreateGroup(vyr)]"));
    ASSERT_EQ(::stat(GroupsFilePath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, mode) << std::oct << mode;
  }
  ::umask(077);
  ASSERT_TRUE(Change(groups, "[CreateGroup(vyr)]"));
  ASSERT_EQ(::stat(GroupsFilePath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "the umask applies";
  ::umask(saved);
}

}  // namespace
}  // namespace progman
