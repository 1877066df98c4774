/*
 * Passes one piece of work at a time to a thread started on first need. m_busy, guarded by
 * m_mutex, is the handover: Start sets it, Run clears it once the work is over, and Wait and the
 * destructor sleep until it is clear.
 */
#include "platform/host/write_behind.h"

#include <system_error>
#include <utility>

CWriteBehind::~CWriteBehind() {
  if (!m_thread.joinable()) return;
  {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_busy; });
    m_stop = true;
  }
  m_changed.notify_all();
  m_thread.join();
}

void CWriteBehind::Start(std::function<void()> work) {
  if (!m_thread.joinable()) {
    try {
      m_thread = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
      // No thread to be had (the system's limit of threads or memory): the work is done
      // here and now, and what it raises is raised here.
      work();
      return;
    }
  }
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_work = std::move(work);
    m_busy = true;
  }
  m_changed.notify_all();
}

void CWriteBehind::Wait() {
  std::unique_lock<std::mutex> lock(m_mutex);
  m_changed.wait(lock, [this] { return !m_busy; });
  // The exchange empties m_failure, so that a failure is raised once.
  if (m_failure) std::rethrow_exception(std::exchange(m_failure, nullptr));
}

void CWriteBehind::Run() {
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    m_changed.wait(lock, [this] { return m_busy || m_stop; });
    if (!m_busy) return;
    std::function<void()> work = std::move(m_work);
    lock.unlock();
    std::exception_ptr failure;
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
    lock.lock();
    // Overwrites the last result, even with null: a failure that no Wait collected before the next
    // Start is lost.
    m_failure = failure;
    m_busy = false;
    m_changed.notify_all();
  }
}
