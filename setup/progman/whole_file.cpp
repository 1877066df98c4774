/*
 * Reads and writes whole files with POSIX calls. ReadWholeFile holds its file in a Descriptor, so
 * every return closes it; WriteWholeFile fills a temporary file beside the target and renames it
 * into place, with WriteAll seeing to partial writes.
 */
#include "setup/progman/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/win/kernel/file_mode.h"

namespace progman {
namespace {

// A write may take fewer bytes than asked: if 4096 of 10000 go first, done is 4096 and the next
// call starts there. Empty text makes no call and succeeds.
bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

Descriptor::~Descriptor() {
  if (fd_ >= 0) ::close(fd_);
}

Contents ReadWholeFile(const std::string& path, std::string* text, bool followLink) {
  // O_NONBLOCK: a FIFO put where the file should be opens at once, and is then refused.
  const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (followLink ? 0 : O_NOFOLLOW);
  const Descriptor file(::open(path.c_str(), flags));
  if (file.get() < 0) return errno == ENOENT ? Contents::kMissing : Contents::kUnreadable;
  struct stat st;
  if (::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) return Contents::kUnreadable;
  char buffer[8192];
  for (;;) {
    const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Contents::kUnreadable;
    if (got == 0) return Contents::kRead;
    text->append(buffer, static_cast<size_t>(got));
  }
}

bool WriteWholeFile(const std::string& path, const std::string& text) {
  // O_EXCL (mkostemp): no link followed, no file of anyone else's written.
  std::string part = path + ".XXXXXX";
  const int fd = ::mkostemp(part.data(), O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool saved = ::stat(path.c_str(), &st) != 0 || ::fchmod(fd, win::ModeMadeFrom(st.st_mode)) == 0;
  // The fsync comes before the rename, so that path does not come to name data still on its way to
  // the disk.
  saved = saved && WriteAll(fd, text) && ::fsync(fd) == 0;
  // close stands first in the condition so that it runs even when an earlier step failed.
  saved = ::close(fd) == 0 && saved;
  saved = saved && ::rename(part.c_str(), path.c_str()) == 0;
  if (!saved) ::unlink(part.c_str());
  return saved;
}

}  // namespace progman
