/*
 * Gives tests a folder and environment variables of their own and undoes both, the variables from
 * a list of earlier values, the folder from the path its caller kept.
 */
#include "tests/prefix/scratch_folder.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace testing_support {

ScopedEnvironment::~ScopedEnvironment() {
  // Newest first, so a name set twice ends as it began: unset, "a", "b" goes back to "a", then to
  // unset.
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
    if (it->second)
      ::setenv(it->first.c_str(), it->second->c_str(), 1);
    else
      ::unsetenv(it->first.c_str());
  }
}

void ScopedEnvironment::Set(const std::string& name, const std::optional<std::string>& value) {
  const char* old = std::getenv(name.c_str());
  // Copied before setenv, which may invalidate what getenv returned.
  saved_.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
  if (value)
    ::setenv(name.c_str(), value->c_str(), 1);
  else
    ::unsetenv(name.c_str());
}

std::string MakeScratchFolder(const std::string& label) {
  std::string pattern = (std::filesystem::temp_directory_path() / (label + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a folder in " + pattern);
  // Canonical, so that expected host paths compare equal to resolved ones.
  return std::filesystem::canonical(pattern).string();
}

void RemoveScratchFolder(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ignored;
  // A test may have made parts of the folder read-only to provoke a failure.
  for (auto it = fs::recursive_directory_iterator(path, fs::directory_options::skip_permission_denied, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    // A folder is visited before it is entered, so the added rights let the walk go down into it.
    // Links are left out, as permissions would change their target.
    if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
  }
  // The walk does not visit the top folder itself.
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path, ignored);
}

}  // namespace testing_support
