// A fresh folder for one test: it becomes the current directory and holds the prefix
// ($VYR_PREFIX, with drive_c/WINDOWS); everything is restored and removed afterwards.
#pragma once

#include <string>

#include "tests/prefix/scratch_folder.h"

namespace testing_support {

class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return m_path; }
  // A path inside the folder.
  std::string operator/(const std::string& name) const { return m_path + "/" + name; }
  // Writes a file in the prefix's Windows directory (VYR.INI, WIN.INI).
  void WriteWindowsFile(const std::string& name, const std::string& text) const;

 private:
  std::string m_path;
  std::string m_previousDirectory;
  ScopedEnvironment m_environment;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);

}  // namespace testing_support
