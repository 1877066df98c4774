// Where an export goes: a new file, or standard output for "-".
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/win/kernel/win_types.h"

class COutputFile {
 public:
  COutputFile() = default;
  ~COutputFile();
  COutputFile(const COutputFile&) = delete;
  COutputFile& operator=(const COutputFile&) = delete;

  // Creates (or empties) the file named by a host or DOS path, or takes standard output
  // for "-": FALSE with the system's error number kept when it cannot.
  BOOL Open(LPCSTR name);
  // Buffered; a write that fails is remembered and every later call does nothing.
  void Write(std::string_view text) {
    if (text.size() <= kBufferSize - m_used) {
      std::memcpy(m_buffer.get() + m_used, text.data(), text.size());
      m_used += text.size();
      return;
    }
    WriteOverflowing(text);
  }
  // Sends what is buffered and closes: FALSE when any write failed.
  BOOL Close();
  // Room for `count` bytes in the buffer, to be filled and then committed; null when
  // there is not that much room left, and the caller writes another way.
  char* Reserve(size_t count) { return count <= kBufferSize - m_used ? m_buffer.get() + m_used : nullptr; }
  void Commit(size_t count) { m_used += count; }
  int error() const { return m_error; }

 private:
  static constexpr size_t kBufferSize = 256 * 1024;
  void WriteOverflowing(std::string_view text);
  void Drain();

  int m_fd = -1;
  bool m_owned = false;
  int m_error = 0;
  std::unique_ptr<char[]> m_buffer = std::make_unique<char[]>(kBufferSize);
  size_t m_used = 0;
};
