// One line of dump text, built in place and handed to the file in one write.
//
// The dump writes tens of lines per block and tens of thousands of blocks per file, so a
// line lives in a fixed buffer on the stack rather than in a growing string. The longest
// line is a label with a 259-character priority name; anything that would still not fit
// is cut at the buffer's end rather than written past it.
#pragma once

#include <charconv>
#include <cstring>
#include <string_view>

#include "platform/afx/file.h"

class CTextLine {
 public:
  static constexpr size_t kCapacity = 512;

  CTextLine() = default;
  explicit CTextLine(std::string_view text) { Append(text); }
  CTextLine(const CTextLine&) = delete;
  CTextLine& operator=(const CTextLine&) = delete;

  CTextLine& Append(std::string_view text) {
    const size_t take = text.size() < kCapacity - m_length ? text.size() : kCapacity - m_length;
    if (take == 0) return *this;  // an empty view may carry no pointer at all
    std::memcpy(m_text + m_length, text.data(), take);
    m_length += take;
    return *this;
  }
  CTextLine& Append(char ch) {
    if (m_length < kCapacity) m_text[m_length++] = ch;
    return *this;
  }
  CTextLine& Append(char ch, size_t repeat) {
    while (repeat-- > 0) Append(ch);
    return *this;
  }
  // A number in decimal, at least `width` digits (zero-padded), a minus sign first.
  CTextLine& AppendNumber(int value, int width = 1) {
    // Days, months, hours and minutes: most numbers of a dump have one or two digits.
    if (value >= 0 && value < 100 && width <= 2 && m_length + 2 <= kCapacity) {
      if (value >= 10 || width == 2) m_text[m_length++] = static_cast<char>('0' + value / 10);
      m_text[m_length++] = static_cast<char>('0' + value % 10);
      return *this;
    }
    char digits[16];
    const unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    const char* end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    const int length = static_cast<int>(end - digits);
    if (value < 0) Append('-');
    if (length < width) Append('0', static_cast<size_t>(width - length));
    return Append(std::string_view(digits, static_cast<size_t>(length)));
  }
  CTextLine& EndLine() { return Append("\r\n"); }

  std::string_view view() const { return {m_text, m_length}; }
  size_t length() const { return m_length; }
  void Clear() { m_length = 0; }

  void WriteTo(CFile& file) const { file.WritePiece(m_text, static_cast<UINT>(m_length), kCapacity); }

 private:
  char m_text[kCapacity];
  size_t m_length = 0;
};
