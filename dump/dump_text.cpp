#include "dump/dump_text.h"

#include <cstring>

namespace {

// As large as the file's own write buffer, so that each write goes straight to the file.
constexpr size_t kBufferSize = 256 * 1024;

}  // namespace

CDumpText::CDumpText(CFile& file) : m_file(file), m_buffer(kBufferSize) {}

void CDumpText::Write(std::string_view bytes) {
  if (m_buffer.size() - m_length < bytes.size()) Finish();
  if (bytes.size() >= m_buffer.size()) {
    m_file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    return;
  }
  if (!bytes.empty()) std::memcpy(m_buffer.data() + m_length, bytes.data(), bytes.size());
  m_length += bytes.size();
  if (m_length > m_reserved) MakeRoom();
}

void CDumpText::MakeRoom() {
  if (!m_writeEachLine) {
    // The whole buffer at once: a reservation costs a call into the file.
    if (m_file.ReserveRoom(static_cast<DWORD>(m_buffer.size()))) {
      m_reserved = m_buffer.size();
      return;
    }
    m_writeEachLine = true;
  }
  Finish();
}

void CDumpText::Finish() {
  if (m_length == 0) return;
  const size_t length = m_length;
  m_length = 0;
  m_reserved = 0;
  m_file.Write(m_buffer.data(), static_cast<UINT>(length));
}
