/*
 * Ordinary spaces are filled in place in the text's own buffer and committed by Flush, while a
 * reservation above LargestSpace is composed in m_large and written to the text in one piece.
 */
#include "core/export/json_text_stream.h"

#include <algorithm>
#include <new>
#include <string_view>

template <typename Text>
void CJsonStream<Text>::Flush() {
  const size_t length = static_cast<size_t>(m_at - m_space);
  const bool large = !m_large.empty() && m_space == m_large.data();
  // Forgotten before the text takes it, which may raise a failed write: nothing joins twice.
  m_space = m_at = m_end = nullptr;
  if (large) {
    m_text.Write(std::string_view(reinterpret_cast<const char*>(m_large.data()), length));
    m_large.clear();
    m_large.shrink_to_fit();
  } else if (length > 0) {
    m_text.Commit(length);
  }
}

template <typename Text>
void CJsonStream<Text>::MakeSpace(size_t count) {
  // The filled part must reach the text before another space is taken, which keeps the characters
  // in order; it also empties m_large for the resize below.
  Flush();
  if (count > Text::LargestSpace()) {
    m_large.resize(count);
    m_space = m_at = m_large.data();
    m_end = m_space + count;
    return;
  }
  const size_t size = std::max(count, kSpaceSize);
  m_space = m_at = ::new (static_cast<void*>(m_text.Space(size))) char8_t[size];
  m_end = m_space + size;
}

template class CJsonStream<CTextOutput>;
template class CJsonStream<CTaskTexts>;
