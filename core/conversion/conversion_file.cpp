#include "core/conversion/conversion_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/host/created_file.h"

namespace old_file {
namespace {

// The one temporary file of the running conversion, as a signal handler can reach it.
int g_folder = -1;
char g_name[16] = {};
volatile sig_atomic_t g_exists = 0;

void Forget() {
  g_exists = 0;
  if (g_folder >= 0) ::close(g_folder);
  g_folder = -1;
}

}  // namespace

BOOL CreateTemporaryFile(CDataFile& file) {
  // A file of an earlier conversion that could not be removed is no longer this run's to
  // remove.
  Forget();
  const int folder = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return FALSE;
  constexpr int kNames = 10000;
  for (int attempt = 0; attempt < kNames; ++attempt) {
    std::string name = "QELCONV.TMP";
    if (attempt > 0) {
      const std::string digits = std::to_string(attempt);
      name = std::string("QELCONV").substr(0, 8 - digits.size()) + digits + ".TMP";
    }
    std::memcpy(g_name, name.c_str(), name.size() + 1);
    // A signal that ends the program must find the file known as soon as it exists, and
    // never take a file of that name that was there before: it waits until the open is
    // done and its outcome recorded.
    sigset_t ending, previous;
    sigemptyset(&ending);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaddset(&ending, signal);
    ::sigprocmask(SIG_BLOCK, &ending, &previous);
    // The current directory may be shared: the converted records are the owner's alone.
    if (file.IsOpen()) file.Close();
    const int fd = host::OpenCreatedFile(name.c_str(), O_WRONLY | O_CLOEXEC, host::Creation::New, 0600);
    const int osError = errno;
    if (fd >= 0) {
      file.m_hFile = fd;
      g_folder = folder;
      g_exists = 1;
    }
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
    if (fd >= 0) {
      file.m_strPathName = name.c_str();
      return TRUE;
    }
    if (osError != EEXIST) break;
  }
  ::close(folder);
  return FALSE;
}

void RemoveTemporaryFile() {
  if (!g_exists) return;
  const int removed = ::unlinkat(g_folder, g_name, 0);
  const int osError = errno;
  Forget();
  if (removed != 0 && osError != ENOENT) CFileException::ThrowOsError(osError, g_name);
}

void RemoveTemporaryFileNow() {
  if (g_exists) ::unlinkat(g_folder, g_name, 0);
}

}  // namespace old_file
