// One line of dump text, composed in a fixed space rather than in a growing string.
//
// The longest line is a label with a 259-character priority name; anything that would
// still not fit is cut at the space's end rather than written past it.
#pragma once

#include <cstddef>
#include <string_view>

class CTextLine {
 public:
  static constexpr size_t kCapacity = 512;

  // A line in a space of its own.
  CTextLine() : m_text(m_storage) {}
  // A line composed in place in `space`, which holds kCapacity bytes.
  explicit CTextLine(char* space) : m_text(space) {}
  CTextLine(const CTextLine&) = delete;
  CTextLine& operator=(const CTextLine&) = delete;

  CTextLine& Append(std::string_view text);
  CTextLine& Append(char ch) {
    if (m_length < kCapacity) m_text[m_length++] = ch;
    return *this;
  }
  CTextLine& Append(char ch, size_t repeat);
  // A number in decimal, at least `width` digits (zero-padded), a minus sign first.
  CTextLine& AppendNumber(int value, int width = 1);
  CTextLine& EndLine() { return Append("\r\n"); }

  std::string_view view() const { return {m_text, m_length}; }
  size_t length() const { return m_length; }

 private:
  char* m_text;
  size_t m_length = 0;
  char m_storage[kCapacity];
};
