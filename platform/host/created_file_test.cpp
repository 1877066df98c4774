// How a file the programs create is opened: a new one never replaces a file or follows a
// link, and none grants more than it is created with.
#include "platform/host/created_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

TEST(CreatedFileTest, CreateNewNeverReplacesAFileOrFollowsALink) {
  ScratchDir dir;
  WriteFile(dir / "taken", "keep");
  WriteFile(dir / "victim", "keep too");
  std::filesystem::create_symlink(dir / "victim", dir / "link");
  std::filesystem::create_symlink(dir / "nowhere", dir / "dangling");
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
