#include "core/export/json_text_stream.h"

void CJsonTextStream::Flush() {
  const size_t length = static_cast<size_t>(m_at - m_space);
  // Forgotten before the commit, which may raise a failed write: nothing joins twice.
  m_space = m_at = m_end = nullptr;
  if (length > 0) m_text.Commit(length);
}

void CJsonTextStream::NextSpace() {
  Flush();
  m_space = m_at = m_text.LineSpace();
  m_end = m_space + CTextLine::kCapacity;
}
