// A file that goes to stable storage when it is complete is sent to the disk while the
// writing goes on, so that the sync at the end waits for the last bytes only.
#pragma once

#include <cstdint>

#include "platform/afx/file.h"

class CWritebackAhead {
 public:
  explicit CWritebackAhead(CFile& file) : m_file(file) {}

  // From now on (`on`) every further kStep bytes written after `from` are sent to the disk.
  void Start(bool on, std::uint64_t from) {
    m_on = on;
    m_sentUpTo = from;
  }
  // The file's bytes are written up to `end`.
  void Written(std::uint64_t end) {
    if (m_on && end >= m_sentUpTo + kStep) Send(end);
  }
  // The file was cut to `length`: the bytes beyond it are no longer there to send.
  void Cut(std::uint64_t length) {
    if (m_sentUpTo > length) m_sentUpTo = length;
  }

 private:
  // Sends the bytes written since the last sending to the disk, without waiting for them.
  void Send(std::uint64_t end);

  // 2 MiB steps were the best of 2, 4 and 8.
  static constexpr std::uint64_t kStep = 2 * 1024 * 1024;

  CFile& m_file;
  bool m_on = false;
  // The bytes from here on have not been sent.
  std::uint64_t m_sentUpTo = 0;
};
