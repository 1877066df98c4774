// Files made from another grant the group and others no more than it does.
#include "core/datafile/file_made_from.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace {

using testing_support::ReadFile;
using testing_support::ScratchDir;
using testing_support::WriteFile;

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

TEST(FileMadeFromTest, PermissionsForCopy) {
  ScratchDir dir;
  // A copy's: the owner reads and writes; the group and others no more than they may here.
  for (const auto& [source, copy] : std::vector<std::pair<mode_t, UINT>>{
           {0600, 0600}, {0640, 0640}, {0400, 0600}, {0755, 0644}, {0666, 0666}, {0604, 0604}, {0777, 0666}}) {
    WriteFile(dir / "source", "x");
    ::chmod((dir / "source").c_str(), source);
    CFile file;
    ASSERT_TRUE(file.Open((dir / "source").c_str(), CFile::modeRead));
    EXPECT_EQ(PermissionsForCopy(file), copy) << std::oct << source;
  }
}

TEST(FileMadeFromTest, CreatesAsOpenDoesWithTheSourcesPermissions) {
  // A new file and one that a link stood for, each as wide as its source and no wider,
  // under the umask; the link's target keeps its bytes.
  ScratchDir dir;
  const mode_t previous = ::umask(022);
  WriteFile(dir / "source", "x");
  ::chmod((dir / "source").c_str(), 0640);
  WriteFile(dir / "victim", "keep");
  std::filesystem::create_symlink(dir / "victim", dir / "link");
  CFile source;
  ASSERT_TRUE(source.Open((dir / "source").c_str(), CFile::modeRead));
  for (const char* name : {"new", "link"}) {
    SCOPED_TRACE(name);
    CFile file;
    ASSERT_TRUE(CreateMadeFrom(file, (dir / name).c_str(), source, CFile::modeCreate | CFile::modeWrite, nullptr));
    file.Write("made", 4);
    file.Close();
    EXPECT_EQ(ModeOf(dir / name), 0640u);
    EXPECT_EQ(ReadFile(dir / name), "made");
  }
  EXPECT_EQ(ReadFile(dir / "victim"), "keep");
  CFile file;
  CFileException error;
  EXPECT_FALSE(CreateMadeFrom(file, (dir / "no/such/folder").c_str(), source, CFile::modeCreate | CFile::modeWrite,
                              &error));
  EXPECT_EQ(error.m_lOsError, ENOENT);
  ::umask(previous);
}

}  // namespace
