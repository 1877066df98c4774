// Test fixture: a fresh prefix folder per test, named by VYR_PREFIX while the test runs.
#pragma once

#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace win {

// Sets environment variables for a scope and puts back what was there.
class ScopedEnvironment {
 public:
  ScopedEnvironment() = default;
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
  ~ScopedEnvironment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) ::setenv(it->first.c_str(), it->second->c_str(), 1);
      else ::unsetenv(it->first.c_str());
    }
  }

  // Sets name to value, or unsets it for nullopt.
  void Set(const std::string& name, const std::optional<std::string>& value) {
    const char* old = std::getenv(name.c_str());
    saved_.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
    if (value) ::setenv(name.c_str(), value->c_str(), 1);
    else ::unsetenv(name.c_str());
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class PrefixTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "vyr-prefix-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    // Canonical, so that expected host paths compare equal to resolved ones.
    prefix_ = std::filesystem::canonical(pattern).string();
    environment_.Set("VYR_PREFIX", prefix_);
    char cwd[PATH_MAX];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    savedDirectory_ = cwd;
  }

  void TearDown() override {
    ASSERT_EQ(::chdir(savedDirectory_.c_str()), 0);
    std::filesystem::remove_all(prefix_);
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

  void ChangeDirectory(const std::string& relative) const {
    ASSERT_EQ(::chdir(At(relative).c_str()), 0);
  }

  std::string prefix_;
  ScopedEnvironment environment_;

 private:
  std::string savedDirectory_;
};

}  // namespace win
