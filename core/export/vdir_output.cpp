#include "core/export/vdir_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "core/datafile/file_made_from.h"

std::unique_ptr<CVdirOutput> CVdirOutput::Open(const std::string& path, std::string extension, const CFile& source,
                                               bool sync, int& error) {
  const auto permissions = static_cast<mode_t>(PermissionsForCopy(source));
  // Whoever may read the items may list the folder.
  const mode_t folderPermissions = permissions | S_IRWXU | ((permissions & (S_IRGRP | S_IROTH)) >> 2);
  // The folders on the way that are missing too, as vdirs are usually kept in a folder
  // of their own (~/.calendars/NAME).
  for (size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
    const std::string folder = path.substr(0, slash);
    if (::mkdir(folder.c_str(), folderPermissions) != 0 && errno != EEXIST) {
      error = errno;
      return nullptr;
    }
    if (slash == std::string::npos) break;
  }
  const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) {
    error = errno;
    return nullptr;
  }
  error = 0;
  return std::unique_ptr<CVdirOutput>(new CVdirOutput(folder, path, std::move(extension), permissions, sync));
}

CVdirOutput::CVdirOutput(int folder, std::string path, std::string extension, mode_t permissions, bool sync)
    : m_folder(folder), m_path(std::move(path)), m_extension(std::move(extension)), m_permissions(permissions),
      m_sync(sync) {}

CVdirOutput::~CVdirOutput() { ::close(m_folder); }

void CVdirOutput::BeginItem(std::string_view uid) {
  if (m_inItem) WriteItem();
  m_inItem = true;
  m_uid = uid;
  m_text.clear();
}

void CVdirOutput::Finish() {
  if (m_inItem) WriteItem();
  m_inItem = false;
  if (m_sync && ::fsync(m_folder) != 0 && errno != EINVAL) CFileException::ThrowOsError(errno, m_path.c_str());
}

void CVdirOutput::WriteItem() {
  const std::string name = m_uid + m_extension;
  const std::string temporary = "." + name + ".tmp";
  const std::string shown = m_path + "/" + name;
  // Created new, so never through a link; one an interrupted export left goes first.
  int fd = ::openat(m_folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, m_permissions);
  if (fd < 0 && errno == EEXIST && ::unlinkat(m_folder, temporary.c_str(), 0) == 0) {
    fd = ::openat(m_folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, m_permissions);
  }
  if (fd < 0) CFileException::ThrowOsError(errno, shown.c_str());
  try {
    CFile file;
    file.m_hFile = fd;
    file.Write(m_text.data(), static_cast<UINT>(m_text.size()));
    if (m_sync && ::fsync(fd) != 0) CFileException::ThrowOsError(errno, shown.c_str());
    file.Close();
  } catch (...) {
    ::unlinkat(m_folder, temporary.c_str(), 0);
    throw;
  }
  // The rename replaces a file or a link of the item's name, never what a link names.
  if (::renameat(m_folder, temporary.c_str(), m_folder, name.c_str()) != 0) {
    const int renameError = errno;
    ::unlinkat(m_folder, temporary.c_str(), 0);
    CFileException::ThrowOsError(renameError, shown.c_str());
  }
}
