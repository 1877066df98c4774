// Noticing, without a system call, that a file or the folders that lead to it have changed.
//
// A thread's ChangeWatcher asks for directory change notification on the folders that
// lead to the files it watches; the kernel then raises SIGIO at that very thread for each
// change. The handler only advances a process-wide change generation, so a cache that
// remembers the generation it was built at is fresh for as long as the generation has not
// moved: checking costs one memory read. The kernel raises the signal inside the system
// call that makes the change, so a change made by the thread itself is seen before that
// call returns, and one made by another process before any later system call of ours
// returns.
//
// Directory notification rather than an inotify instance: tearing down an inotify
// instance waits for the kernel to retire its watches, some 15 to 20 ms at every exit of
// a program that ran for 25, while a notified directory closes in microseconds.
//
// Any change advances the generation for every cache; a cache that finds the generation
// moved rebuilds itself, which is cheap next to how rarely profile files change.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace win {

// The process-wide change generation: it moves whenever a watched folder changes.
unsigned ChangeGeneration();

// The folders that one cache watches, for ChangeWatcher::Release.
struct WatchHandle {
  unsigned instance = 0;
  std::vector<std::string> folders;
};

class ChangeWatcher {
 public:
  ChangeWatcher() = default;
  ChangeWatcher(const ChangeWatcher&) = delete;
  ChangeWatcher& operator=(const ChangeWatcher&) = delete;
  ~ChangeWatcher();

  // Watches the contents of file (through its folder, where a change to any file shows)
  // and the names in each folder that leads to it: all the folders from file's own up to
  // top when file lies inside top (so that a change anywhere in how a name below top
  // resolves is seen), otherwise only up to the nearest existing folder (which sees the
  // file, or a missing folder, appear). Missing folders are skipped. Nothing when a watch
  // cannot be set (no notification, no permission, no descriptors left): the caller must
  // then not trust a copy.
  std::optional<WatchHandle> Watch(const std::string& file, const std::string& top);

  void Release(const WatchHandle& handle);

 private:
  struct Folder {
    int fd = -1;
    unsigned events = 0;
    int holders = 0;
  };

  void AbandonInheritedWatches();
  // false when the folder exists but cannot be watched; `watched` tells whether it exists.
  bool Add(const std::string& folder, unsigned events, WatchHandle& handle, bool& watched);

  unsigned instance_ = 0;
  unsigned forkCount_ = 0;
  // One descriptor per folder, shared by every handle that reaches it.
  std::map<std::string, Folder> folders_;
};

}  // namespace win
