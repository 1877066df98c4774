#include "platform/win/change_watch.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>

namespace win {
namespace {

constexpr unsigned kContentEvents =
    IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;
// Only names, not contents: a program writing other files in the same folder (the dump
// writing its text beside WIN.INI) must not make every lookup reread the profile.
constexpr unsigned kNameEvents =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

std::atomic<unsigned> changeGeneration{0};
static_assert(std::atomic<unsigned>::is_always_lock_free, "advanced from a signal handler");

// Advanced in a forked child: its watchers' instances are the parent's, whose signals go
// to the parent's threads, so each must be replaced by one of its own.
std::atomic<unsigned> forkCount{0};

// Our inotify descriptors, so that their signals are not passed on to a handler that was
// installed before ours and never asked for them.
constexpr int kTrackedDescriptors = 1024;
std::array<std::atomic<bool>, kTrackedDescriptors> ourDescriptors{};

void MarkOurs(int fd, bool ours) {
  if (fd < kTrackedDescriptors) ourDescriptors[static_cast<size_t>(fd)].store(ours);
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

}  // namespace

unsigned ChangeGeneration() { return changeGeneration.load(std::memory_order_relaxed); }

ChangeWatcher::~ChangeWatcher() {
  AbandonInheritedInstance();
  if (fd_ >= 0) {
    MarkOurs(fd_, false);
    ::close(fd_);
  }
}

bool ChangeWatcher::Open() {
  static std::once_flag forkHandler;
  std::call_once(forkHandler, [] { ::pthread_atfork(nullptr, nullptr, &CountForkInChild); });
  const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd < 0) return false;
  MarkOurs(fd, true);
  // The signal goes to this thread, the one that owns the caches: an event this thread
  // causes is then handled before the causing call returns to it.
  const f_owner_ex owner{F_OWNER_TID, ::gettid()};
  const int flags = ::fcntl(fd, F_GETFL);
  const bool signalling = flags >= 0 && ::fcntl(fd, F_SETOWN_EX, &owner) == 0 &&
                          ::fcntl(fd, F_SETSIG, SIGIO) == 0 &&
                          ::fcntl(fd, F_SETFL, flags | O_ASYNC) == 0;
  if (!signalling) {
    MarkOurs(fd, false);
    ::close(fd);
    return false;
  }
  fd_ = fd;
  ++instance_;
  forkCount_ = forkCount.load();
  return true;
}

void ChangeWatcher::AbandonInheritedInstance() {
  if (fd_ < 0 || forkCount_ == forkCount.load()) return;
  // Closing our copy leaves the parent's instance and its watches as they are.
  MarkOurs(fd_, false);
  ::close(fd_);
  fd_ = -1;
  holders_.clear();
}

bool ChangeWatcher::Add(const std::string& path, unsigned mask, WatchHandle& handle) {
  const int wd = ::inotify_add_watch(fd_, path.c_str(), mask | IN_MASK_ADD);
  if (wd >= 0) {
    ++holders_[wd];
    handle.descriptors.push_back(wd);
    return true;
  }
  return errno == ENOENT || errno == ENOTDIR;
}

std::optional<WatchHandle> ChangeWatcher::Watch(const std::string& file, const std::string& top) {
  AbandonInheritedInstance();
  if (file.empty() || file.front() != '/') return std::nullopt;
  if (!EnsureSignalHandler()) return std::nullopt;
  if (fd_ < 0 && !Open()) return std::nullopt;

  WatchHandle handle{instance_, {}};
  bool watching = Add(file, kContentEvents, handle);
  const bool belowTop = IsStrictlyInside(file, top);
  std::string folder = file;
  while (watching && folder != "/") {
    const size_t slash = folder.rfind('/');
    folder.resize(slash == 0 ? 1 : slash);
    const size_t held = handle.descriptors.size();
    watching = Add(folder, kNameEvents, handle);
    const bool exists = handle.descriptors.size() > held;
    if (exists && !(belowTop && IsStrictlyInside(folder, top))) break;
  }
  if (!watching) {
    Release(handle);
    return std::nullopt;
  }
  return handle;
}

void ChangeWatcher::Release(const WatchHandle& handle) {
  if (fd_ < 0 || handle.instance != instance_) return;
  for (const int wd : handle.descriptors) {
    const auto holder = holders_.find(wd);
    if (holder == holders_.end()) continue;
    if (--holder->second == 0) {
      ::inotify_rm_watch(fd_, wd);
      holders_.erase(holder);
    }
  }
}

void ChangeWatcher::Drain() {
  AbandonInheritedInstance();
  if (fd_ < 0) return;
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    const ssize_t length = ::read(fd_, buffer, sizeof buffer);
    if (length < 0 && errno == EINTR) continue;
    if (length <= 0) return;
    for (ssize_t at = 0; at < length;) {
      inotify_event event;
      std::memcpy(&event, buffer + at, sizeof event);
      // The kernel has dropped this watch (its inode is gone): no handle may remove it now.
      if ((event.mask & IN_IGNORED) != 0) holders_.erase(event.wd);
      at += static_cast<ssize_t>(sizeof event + event.len);
    }
  }
}

}  // namespace win
