// Noticing, without a system call, that a file or the folders that lead to it have changed.
//
// A thread's ChangeWatcher holds one inotify instance that raises SIGIO at that very thread
// for each event it queues. The handler only advances a process-wide change generation, so
// a cache that remembers the generation it was built at is fresh for as long as the
// generation has not moved: checking costs one memory read. The kernel queues an event (and
// raises the signal) inside the system call that makes the change, so a change made by the
// thread itself is seen before that call returns, and one made by another process before
// any later system call of ours returns.
//
// Any event advances the generation for every cache; a cache that finds the generation moved
// rebuilds itself, which is cheap next to how rarely profile files change.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace win {

// The process-wide change generation: it moves whenever a watched path changes.
unsigned ChangeGeneration();

// The watches that one cache holds: inotify watch descriptors of one instance.
struct WatchHandle {
  unsigned instance = 0;
  std::vector<int> descriptors;
};

class ChangeWatcher {
 public:
  ChangeWatcher() = default;
  ChangeWatcher(const ChangeWatcher&) = delete;
  ChangeWatcher& operator=(const ChangeWatcher&) = delete;
  ~ChangeWatcher();

  // Watches the contents of file and the names in each folder that leads to it: all the
  // folders from file's own up to top when file lies inside top (so that a change anywhere
  // in how a name below top resolves is seen), otherwise only up to the nearest existing
  // folder (which sees the file, or a missing folder, appear). Missing folders are skipped;
  // a missing file is seen appearing through its folder. Nothing when a watch cannot be
  // set (no inotify, no permission, no watches left): the caller must then not trust a copy.
  std::optional<WatchHandle> Watch(const std::string& file, const std::string& top);

  void Release(const WatchHandle& handle);

  // Empties the event queue. The kernel does not signal an event that merely repeats the
  // last one queued, so a cache must drain before it rereads, after taking the generation.
  void Drain();

 private:
  bool Open();
  void AbandonInheritedInstance();
  bool Add(const std::string& path, unsigned mask, WatchHandle& handle);

  int fd_ = -1;
  unsigned instance_ = 0;
  unsigned forkCount_ = 0;
  // Watches are per inode and shared by every handle that reaches the same folder.
  std::unordered_map<int, int> holders_;
};

}  // namespace win
