// A text as an output stream of rapidjson's (its Put and Flush, and the PutReserve and
// PutUnsafe that a stream may give the library, as its own string buffer does), so that the
// library's writer composes JSON straight into the text's buffer: the export's text
// (CTextOutput), or the texts of a batch of tasks composed on a worker (CTaskTexts).
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

#include "core/export/task_workers.h"
#include "core/text/text_output.h"

template <typename Text>
class CJsonStream {
 public:
  using Ch = char;

  explicit CJsonStream(Text& text) : m_text(text) {}
  CJsonStream(const CJsonStream&) = delete;
  CJsonStream& operator=(const CJsonStream&) = delete;

  // Characters are stored as char8_t, which the compiler knows cannot overwrite the
  // stream's pointers (a char could), so that the writer's loops keep them in registers.
  void Put(char ch) {
    if (m_at == m_end) MakeSpace(1);
    *m_at++ = static_cast<char8_t>(ch);
  }
  // The writer reserves room for each value's characters before it stores them unchecked.
  void Reserve(size_t count) {
    if (static_cast<size_t>(m_end - m_at) < count) MakeSpace(count);
  }
  void PutUnsafe(char ch) { *m_at++ = static_cast<char8_t>(ch); }
  // Characters composed elsewhere, in one copy.
  void Write(std::string_view text) {
    Reserve(text.size());
    if (!text.empty()) std::memcpy(m_at, text.data(), text.size());
    m_at += text.size();
  }
  // Adds what is composed to the text; a failed write is raised by the file.
  [[gnu::noinline]] void Flush();

 private:
  // Room for `count` characters: a space of the text's buffer, or one of the stream's own
  // for a reservation larger than the buffer (a string's is six times its length).
  [[gnu::noinline]] void MakeSpace(size_t count);

  // Spaces are taken from the text this large at least, so that few values straddle two.
  static constexpr size_t kSpaceSize = 64 * 1024;

  Text& m_text;
  char8_t* m_space = nullptr;  // the space being filled, none before the first Put
  char8_t* m_at = nullptr;
  char8_t* m_end = nullptr;
  std::vector<char8_t> m_large;
};

using CJsonTextStream = CJsonStream<CTextOutput>;
using CJsonTaskStream = CJsonStream<CTaskTexts>;
extern template class CJsonStream<CTextOutput>;
extern template class CJsonStream<CTaskTexts>;

// rapidjson's customisation of a stream, found by argument-dependent lookup.
template <typename Text>
void PutReserve(CJsonStream<Text>& stream, size_t count) {
  stream.Reserve(count);
}
template <typename Text>
void PutUnsafe(CJsonStream<Text>& stream, char ch) {
  stream.PutUnsafe(ch);
}
