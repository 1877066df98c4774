#include "tests/support/scratch_dir.h"

#include "platform/win/kernel/profile_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_support {

ScratchDir::ScratchDir() : m_path(MakeScratchFolder("vyr-test")) {
  m_previousDirectory = std::filesystem::current_path();
  std::filesystem::create_directories(m_path + "/prefix/drive_c/WINDOWS");
  m_environment.Set("VYR_PREFIX", m_path + "/prefix");
  std::filesystem::current_path(m_path);
  // Copies of the profile files of an earlier test may be less than a millisecond old.
  win::ForgetProfileFiles();
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  std::filesystem::current_path(m_previousDirectory, ignored);
  RemoveScratchFolder(m_path);
}

void ScratchDir::WriteWindowsFile(const std::string& name, const std::string& text) const {
  WriteFile(m_path + "/prefix/drive_c/WINDOWS/" + name, text);
  // Seen at once, not only once the change is a millisecond old.
  win::ForgetProfileFiles();
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace testing_support
