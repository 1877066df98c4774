/*
 * Collects text in a fixed buffer and passes it to a POSIX descriptor when the buffer fills or the
 * output closes. An error number kept from opening, writing or closing also stops further draining
 * and decides what Close returns. The destructor closes what the caller left open, but the result
 * is lost there, so a caller that must know calls Close itself.
 */
#include "export/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/win/kernel/dos_path.h"

COutputFile::~COutputFile() { Close(); }

BOOL COutputFile::Open(LPCSTR name) {
  if (std::strcmp(name, "-") == 0) {
    m_fd = STDOUT_FILENO;
    return TRUE;
  }
  const std::string host = win::HostPath(name);
  m_fd = host.empty() ? -1 : ::open(host.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (m_fd < 0) {
    m_error = host.empty() ? ENOENT : errno;
    return FALSE;
  }
  m_owned = true;
  return TRUE;
}

void COutputFile::WriteOverflowing(std::string_view text) {
  while (!text.empty()) {
    const size_t take = std::min(text.size(), kBufferSize - m_used);
    std::memcpy(m_buffer.get() + m_used, text.data(), take);
    m_used += take;
    text.remove_prefix(take);
    if (m_used == kBufferSize) Drain();
  }
}

// Once a write has failed, what follows is dropped: the error is what the caller hears of.
void COutputFile::Drain() {
  size_t done = 0;
  while (done < m_used && m_error == 0) {
    const ssize_t n = ::write(m_fd, m_buffer.get() + done, m_used - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      m_error = n < 0 ? errno : ENOSPC;
      break;
    }
    done += static_cast<size_t>(n);
  }
  m_used = 0;
}

BOOL COutputFile::Close() {
  if (m_fd < 0) return m_error == 0;
  if (m_error == 0) Drain();
  // Standard output is not owned, so it is drained but stays open.
  if (m_owned && ::close(m_fd) != 0 && m_error == 0) m_error = errno;
  m_fd = -1;
  m_owned = false;
  return m_error == 0;
}
