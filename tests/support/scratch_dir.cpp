#include "tests/support/scratch_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_support {

ScratchDir::ScratchDir() {
  std::string pattern = std::filesystem::temp_directory_path() / "vyr-test-XXXXXX";
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  m_path = pattern;
  m_previousDirectory = std::filesystem::current_path();
  if (const char* prefix = std::getenv("VYR_PREFIX")) {
    m_hadPrefix = true;
    m_previousPrefix = prefix;
  }
  std::filesystem::create_directories(m_path + "/prefix/drive_c/WINDOWS");
  ::setenv("VYR_PREFIX", (m_path + "/prefix").c_str(), 1);
  std::filesystem::current_path(m_path);
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  std::filesystem::current_path(m_previousDirectory, ignored);
  if (m_hadPrefix) {
    ::setenv("VYR_PREFIX", m_previousPrefix.c_str(), 1);
  } else {
    ::unsetenv("VYR_PREFIX");
  }
  std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(m_path, ignored);
}

void ScratchDir::WriteWindowsFile(const std::string& name, const std::string& text) const {
  WriteFile(m_path + "/prefix/drive_c/WINDOWS/" + name, text);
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
