// How a file the programs create is opened: a new one never replaces a file or follows a
// link, and none grants more than it is created with.
#include "platform/host/created_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "tests/support/scratch_dir.h"

namespace {

using testing_support::ReadFile;
using testing_support::ScratchDir;
using testing_support::WriteFile;

// A new file of the name, written and closed: true when it could be opened.
bool Create(const std::string& path, host::Creation creation, mode_t permissions, int* error = nullptr) {
  const int fd = host::OpenCreatedFile(path.c_str(), O_WRONLY | O_CLOEXEC, creation, permissions);
  if (error) *error = fd < 0 ? errno : 0;
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// The names a file to be created may meet: a file, a link to another, a link that leads
// nowhere.
void PlantTakenNames(const ScratchDir& dir) {
  WriteFile(dir / "taken", "keep");
  WriteFile(dir / "victim", "keep too");
  std::filesystem::create_symlink(dir / "victim", dir / "link");
  std::filesystem::create_symlink(dir / "nowhere", dir / "dangling");
}

TEST(CreatedFileTest, CreateNewNeverReplacesAFileOrFollowsALink) {
  ScratchDir dir;
  PlantTakenNames(dir);
  for (const char* name : {"taken", "link", "dangling"}) {
    int error = 0;
    EXPECT_FALSE(Create(dir / name, host::Creation::New, 0666, &error)) << name;
    EXPECT_EQ(error, EEXIST) << name;
  }
  EXPECT_EQ(ReadFile(dir / "taken"), "keep");
  EXPECT_EQ(ReadFile(dir / "victim"), "keep too");
  EXPECT_FALSE(std::filesystem::exists(dir / "nowhere"));
  EXPECT_TRUE(Create(dir / "fresh", host::Creation::New, 0666));
}

TEST(CreatedFileTest, TellsAFileItMadeFromOneThatWasThere) {
  ScratchDir dir;
  PlantTakenNames(dir);
  std::filesystem::create_symlink("/dev/null", dir / "null");
  struct Case {
    const char* name;
    host::Creation creation;
    bool made;
  };
  const Case cases[] = {
      {"absent", host::Creation::Emptied, true}, {"absent-kept", host::Creation::Kept, true},
      {"absent-new", host::Creation::New, true}, {"taken", host::Creation::Kept, false},
      {"taken", host::Creation::Emptied, false}, {"link", host::Creation::Emptied, true},
      {"dangling", host::Creation::Kept, true},  {"null", host::Creation::Emptied, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool made = !c.made;
    const int fd = host::OpenCreatedFile((dir / c.name).c_str(), O_WRONLY | O_CLOEXEC, c.creation, 0644, &made);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    ::close(fd);
    EXPECT_EQ(made, c.made);
  }
  EXPECT_EQ(ReadFile(dir / "victim"), "keep too") << "a link is replaced, never written through";
  // A failure makes nothing.
  bool made = true;
  EXPECT_LT(host::OpenCreatedFile((dir / "no/such").c_str(), O_WRONLY, host::Creation::Emptied, 0644, &made), 0);
  EXPECT_FALSE(made);
}

TEST(CreatedFileTest, CreatedFilesGrantNoMoreThanTheirPermissions) {
  ScratchDir dir;
  const mode_t previous = ::umask(0);
  auto modeOf = [](const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
  };
  struct Case {
    const char* name;
    mode_t existing;  // 0: the file is new
    mode_t permissions;
    mode_t umask;
    mode_t expected;
  };
  const Case cases[] = {
      {"new", 0, 0600, 0, 0600},         {"new-group", 0, 0640, 0, 0640},        {"umask", 0, 0666, 027, 0640},
      {"narrowed", 0666, 0640, 0, 0640}, {"never-widened", 0600, 0666, 0, 0600}, {"exec-kept", 0755, 0600, 022, 0711},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.existing) {
      WriteFile(dir / c.name, "old");
      ::chmod((dir / c.name).c_str(), c.existing);
    }
    ::umask(c.umask);
    ASSERT_TRUE(Create(dir / c.name, host::Creation::Emptied, c.permissions));
    EXPECT_EQ(modeOf(dir / c.name), c.expected);
  }
  ::umask(previous);
}

}  // namespace
