// One piece of work at a time on a thread of its own: the text of the dump and the export
// goes to its file there while the next buffer is composed.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

class CWriteBehind {
 public:
  CWriteBehind() = default;
  // Waits for the work in progress; what it raised is dropped (the owner is going away,
  // perhaps because of an earlier failure).
  ~CWriteBehind();
  CWriteBehind(const CWriteBehind&) = delete;
  CWriteBehind& operator=(const CWriteBehind&) = delete;

  // Starts the work on the thread, started with the first work (or, when no thread can
  // be started, does it at once). Call Wait first: one piece at a time.
  void Start(std::function<void()> work);
  // Waits until the work started last is done and raises what it raised.
  void Wait();

 private:
  void Run();

  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::function<void()> m_work;
  bool m_busy = false;
  bool m_stop = false;
  std::exception_ptr m_failure;
  std::thread m_thread;
};
