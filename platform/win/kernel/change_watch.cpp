#include "platform/win/kernel/change_watch.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <mutex>

namespace win {
namespace {

// A file's own folder: its contents and its names. The folders above it: names only, so
// that files written elsewhere do not make every lookup reread the profile.
constexpr unsigned kFileFolderEvents = DN_MODIFY | DN_ATTRIB | DN_CREATE | DN_DELETE | DN_RENAME;
constexpr unsigned kNameEvents = DN_CREATE | DN_DELETE | DN_RENAME;

std::atomic<unsigned> changeGeneration{0};
static_assert(std::atomic<unsigned>::is_always_lock_free, "advanced from a signal handler");

// Advanced in a forked child: its watchers' notifications are the parent's, whose signals
// go to the parent's threads, so each must be replaced by one of its own.
std::atomic<unsigned> forkCount{0};

// Our notified descriptors, so that their signals are not passed on to a handler that was
// installed before ours and never asked for them.
constexpr int kTrackedDescriptors = 1024;
std::array<std::atomic<bool>, kTrackedDescriptors> ourDescriptors{};

void MarkOurs(int fd, bool ours) {
  if (fd >= 0 && fd < kTrackedDescriptors) ourDescriptors[static_cast<size_t>(fd)].store(ours);
}

struct sigaction previousAction;

void OnChangeSignal(int signal, siginfo_t* info, void* context) {
  changeGeneration.fetch_add(1, std::memory_order_relaxed);
  const bool fromOurs = info != nullptr && info->si_code >= POLL_IN && info->si_code <= POLL_HUP &&
                        info->si_fd >= 0 && info->si_fd < kTrackedDescriptors &&
                        ourDescriptors[static_cast<size_t>(info->si_fd)].load();
  if (fromOurs) return;
  if ((previousAction.sa_flags & SA_SIGINFO) != 0) {
    if (previousAction.sa_sigaction != nullptr) previousAction.sa_sigaction(signal, info, context);
  } else if (previousAction.sa_handler != SIG_DFL && previousAction.sa_handler != SIG_IGN) {
    previousAction.sa_handler(signal);
  }
}

// Checked at every rebuild rather than once: code that installs its own SIGIO handler after
// ours would otherwise silently stop every cache from refreshing. SA_RESTART keeps the
// signal from failing the program's own blocking calls with EINTR.
bool EnsureSignalHandler() {
  struct sigaction current;
  if (::sigaction(SIGIO, nullptr, &current) != 0) return false;
  if ((current.sa_flags & SA_SIGINFO) != 0 && current.sa_sigaction == &OnChangeSignal) return true;
  struct sigaction ours {};
  ours.sa_sigaction = &OnChangeSignal;
  ours.sa_flags = SA_SIGINFO | SA_RESTART;
  sigemptyset(&ours.sa_mask);
  sigset_t sigio;
  sigset_t saved;
  sigemptyset(&sigio);
  sigaddset(&sigio, SIGIO);
  ::pthread_sigmask(SIG_BLOCK, &sigio, &saved);
  previousAction = current;
  const bool installed = ::sigaction(SIGIO, &ours, nullptr) == 0;
  ::pthread_sigmask(SIG_SETMASK, &saved, nullptr);
  return installed;
}

void CountForkInChild() {
  forkCount.fetch_add(1);
  changeGeneration.fetch_add(1);
}

bool IsStrictlyInside(const std::string& path, const std::string& folder) {
  if (folder == "/") return path.size() > 1 && path.front() == '/';
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
         path[folder.size()] == '/';
}

// Asks for notification of `events` on an open folder, signalled to this thread with the
// descriptor in the signal's information. Asking again on the same descriptor replaces the
// events, and hands the signal to the asking process, so the owner is set after it.
bool Notify(int fd, unsigned events) {
  const f_owner_ex owner{F_OWNER_TID, ::gettid()};
  return ::fcntl(fd, F_SETSIG, SIGIO) == 0 && ::fcntl(fd, F_NOTIFY, events | DN_MULTISHOT) == 0 &&
         ::fcntl(fd, F_SETOWN_EX, &owner) == 0;
}

// Whether fd is open on the folder that path names now.
bool IsFolderAt(int fd, const std::string& path) {
  struct stat open {}, named {};
  return fd >= 0 && ::fstat(fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

}  // namespace

unsigned ChangeGeneration() { return changeGeneration.load(std::memory_order_relaxed); }

ChangeWatcher::~ChangeWatcher() {
  AbandonInheritedWatches();
  for (auto& [path, folder] : folders_) {
    if (folder.fd < 0) continue;
    MarkOurs(folder.fd, false);
    ::close(folder.fd);
  }
}

void ChangeWatcher::AbandonInheritedWatches() {
  if (forkCount_ == forkCount.load()) return;
  forkCount_ = forkCount.load();
  // Closing our copies leaves the parent's notifications as they are: they belong to its
  // descriptor table, not ours.
  for (auto& [path, folder] : folders_) {
    if (folder.fd < 0) continue;
    MarkOurs(folder.fd, false);
    ::close(folder.fd);
  }
  folders_.clear();
  ++instance_;
}

bool ChangeWatcher::Add(const std::string& path, unsigned events, WatchHandle& handle, bool& watched) {
  watched = false;
  Folder& folder = folders_[path];
  // A folder removed or replaced since it was first watched is watched anew: the old
  // descriptor still notifies of the folder that is gone.
  if (!IsFolderAt(folder.fd, path)) {
    if (folder.fd >= 0) {
      MarkOurs(folder.fd, false);
      ::close(folder.fd);
    }
    folder.events = 0;
    folder.fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder.fd < 0) {
      const bool missing = errno == ENOENT || errno == ENOTDIR;
      if (folder.holders == 0) folders_.erase(path);
      return missing;
    }
    MarkOurs(folder.fd, true);
  }
  if ((folder.events | events) != folder.events || folder.events == 0) {
    if (!Notify(folder.fd, folder.events | events)) return false;
    folder.events |= events;
  }
  ++folder.holders;
  handle.folders.push_back(path);
  watched = true;
  return true;
}

std::optional<WatchHandle> ChangeWatcher::Watch(const std::string& file, const std::string& top) {
  static std::once_flag forkHandler;
  std::call_once(forkHandler, [] { ::pthread_atfork(nullptr, nullptr, &CountForkInChild); });
  AbandonInheritedWatches();
  if (file.empty() || file.front() != '/') return std::nullopt;
  if (!EnsureSignalHandler()) return std::nullopt;

  WatchHandle handle{instance_, {}};
  const bool belowTop = IsStrictlyInside(file, top);
  std::string folder = file;
  unsigned events = kFileFolderEvents;
  bool ok = true;
  while (ok && folder != "/") {
    const size_t slash = folder.rfind('/');
    folder.resize(slash == 0 ? 1 : slash);
    bool exists = false;
    ok = Add(folder, events, handle, exists);
    if (exists) {
      if (!(belowTop && IsStrictlyInside(folder, top))) break;
      events = kNameEvents;
    }
  }
  if (!ok) {
    Release(handle);
    return std::nullopt;
  }
  return handle;
}

void ChangeWatcher::Release(const WatchHandle& handle) {
  if (handle.instance != instance_) return;
  for (const std::string& path : handle.folders) {
    const auto found = folders_.find(path);
    if (found == folders_.end()) continue;
    if (--found->second.holders <= 0) {
      if (found->second.fd >= 0) {
        MarkOurs(found->second.fd, false);
        ::close(found->second.fd);
      }
      folders_.erase(found);
    }
  }
}

}  // namespace win
