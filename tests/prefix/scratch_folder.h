// Private temporary folders and environment variables for a scope: what every test, the
// benchmarks' generator and the fuzz targets need to give the programs a prefix of their
// own.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// Sets environment variables for a scope and puts back what was there.
class ScopedEnvironment {
 public:
  ScopedEnvironment() = default;
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
  ~ScopedEnvironment();

  // Sets name to value, or unsets it for nullopt.
  void Set(const std::string& name, const std::optional<std::string>& value);

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// A new folder only this process knows, under $TMPDIR (else /tmp), as a canonical path;
// throws when none can be made.
std::string MakeScratchFolder(const std::string& label);
// Removes a folder and all it holds, read-only parts included; never throws.
void RemoveScratchFolder(const std::string& path);

}  // namespace testing_support
