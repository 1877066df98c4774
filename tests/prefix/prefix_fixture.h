// Test fixture: a fresh prefix folder per test, named by VYR_PREFIX while the test runs.
#pragma once

#include <gtest/gtest.h>
#include <limits.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win/kernel/profile_file.h"
#include "tests/prefix/scratch_folder.h"

namespace win {

using testing_support::ScopedEnvironment;

class PrefixTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prefix_ = testing_support::MakeScratchFolder("vyr-prefix");
    environment_.Set("VYR_PREFIX", prefix_);
    // Copies of the profile files of an earlier test may be less than a millisecond old.
    ForgetProfileFiles();
    char cwd[PATH_MAX];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    savedDirectory_ = cwd;
  }

  void TearDown() override {
    ASSERT_EQ(::chdir(savedDirectory_.c_str()), 0);
    testing_support::RemoveScratchFolder(prefix_);
  }

  // The host path of a path relative to the prefix.
  std::string At(const std::string& relative) const { return prefix_ + "/" + relative; }

  void MakeFolder(const std::string& relative) const { std::filesystem::create_directories(At(relative)); }

  void WriteFile(const std::string& relative, const std::string& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(At(relative)).parent_path());
    std::ofstream(At(relative), std::ios::binary | std::ios::trunc) << bytes;
  }

  void MakeLink(const std::string& target, const std::string& relative) const {
    std::filesystem::create_directories(std::filesystem::path(At(relative)).parent_path());
    std::filesystem::create_directory_symlink(target, At(relative));
  }

  void ChangeDirectory(const std::string& relative) const { ASSERT_EQ(::chdir(At(relative).c_str()), 0); }

  std::string prefix_;
  ScopedEnvironment environment_;

 private:
  std::string savedDirectory_;
};

}  // namespace win
