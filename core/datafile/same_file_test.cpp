/*
 * Opens one file and compares it with several names: its own, a symbolic link, a hard link, a
 * longer spelling, another file and a missing one.
 */
#include "core/datafile/same_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/scratch_dir.h"

namespace {

using testing_support::ScratchDir;
using testing_support::WriteFile;

TEST(SameFileTest, KnowsTheSameFileUnderOtherNames) {
  ScratchDir dir;
  WriteFile(dir / "a", "x");
  // Holds the same byte as "a", so a comparison by content would wrongly match.
  WriteFile(dir / "b", "x");
  std::filesystem::create_symlink(dir / "a", dir / "link");
  std::filesystem::create_hard_link(dir / "a", dir / "hard");
  CFile file;
  ASSERT_TRUE(file.Open((dir / "a").c_str(), CFile::modeRead));
  EXPECT_TRUE(IsSameFile(file, (dir / "a").c_str()));
  EXPECT_TRUE(IsSameFile(file, (dir / "link").c_str()));
  EXPECT_TRUE(IsSameFile(file, (dir / "hard").c_str()));
  EXPECT_TRUE(IsSameFile(file, (dir.path() + "/./a").c_str()));
  EXPECT_FALSE(IsSameFile(file, (dir / "b").c_str()));
  EXPECT_FALSE(IsSameFile(file, (dir / "missing").c_str()));
}

}  // namespace
