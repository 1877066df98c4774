#include "dump/dump_text.h"

#include <cstring>

CDumpText::CDumpText(CFile& file)
    : m_file(file),
      m_memory(2 * kBufferSize, true),
      m_buffer(reinterpret_cast<char*>(m_memory.bytes())),
      m_sending(m_buffer + kBufferSize) {}

void CDumpText::WriteBeyondReserved(std::string_view bytes) {
  if (kBufferSize - m_length < bytes.size()) Send();
  if (bytes.size() >= kBufferSize) {
    Finish();
    m_file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    return;
  }
  if (!bytes.empty()) std::memcpy(m_buffer + m_length, bytes.data(), bytes.size());
  m_length += bytes.size();
  if (m_length > m_reserved) MakeRoom();
}

void CDumpText::MakeRoom() {
  m_writer.Wait();
  if (!m_writeEachLine) {
    // The whole buffer at once: a reservation costs a call into the file.
    if (m_file.ReserveRoom(static_cast<DWORD>(kBufferSize))) {
      m_reserved = kBufferSize;
      return;
    }
    m_writeEachLine = true;
  }
  Finish();
}

void CDumpText::Send() {
  if (m_writeEachLine || m_length == 0) {
    Finish();
    return;
  }
  m_writer.Wait();
  // The next buffer's room is reserved while the file is still ours alone; when it is
  // refused, the next line asks again and then writes each line as it comes.
  const size_t length = m_length;
  const bool nextReserved = m_file.ReserveRoom(static_cast<DWORD>(length + kBufferSize));
  std::swap(m_buffer, m_sending);
  m_length = 0;
  m_reserved = nextReserved ? kBufferSize : 0;
  m_writer.Start([this, length] { m_file.Write(m_sending, static_cast<UINT>(length)); });
}

void CDumpText::Finish() {
  m_writer.Wait();
  if (m_length == 0) return;
  const size_t length = m_length;
  m_length = 0;
  m_reserved = 0;
  m_file.Write(m_buffer, static_cast<UINT>(length));
}
