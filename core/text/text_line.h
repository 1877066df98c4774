// One line of dump text, composed in a fixed space rather than in a growing string.
//
// The longest line is a label with a 259-character priority name; anything that would
// still not fit is cut at the space's end rather than written past it.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

class CTextLine {
 public:
  static constexpr size_t kCapacity = 512;

  // A line in a space of its own.
  CTextLine() : CTextLine(m_storage) {}
  // A line composed in place in `space`, which holds kCapacity bytes.
  explicit CTextLine(char* space) : m_begin(space), m_end(space), m_limit(space + kCapacity) {}
  CTextLine(const CTextLine&) = delete;
  CTextLine& operator=(const CTextLine&) = delete;

  CTextLine& Append(std::string_view text) {
    const size_t room = static_cast<size_t>(m_limit - m_end);
    const size_t take = text.size() < room ? text.size() : room;
    if (take == 0) return *this;  // an empty view may carry no pointer at all
    std::memcpy(m_end, text.data(), take);
    m_end += take;
    return *this;
  }
  // A literal: its length is known here, so it is copied without a call.
  template <size_t N>
  CTextLine& Append(const char (&literal)[N]) {
    constexpr size_t length = N - 1;
    if (static_cast<size_t>(m_limit - m_end) < length) return Append(std::string_view(literal, length));
    std::memcpy(m_end, literal, length);
    m_end += length;
    return *this;
  }
  CTextLine& Append(char ch) {
    if (m_end != m_limit) *m_end++ = ch;
    return *this;
  }
  CTextLine& Append(char ch, size_t repeat);
  // A number in decimal, at least `width` digits (zero-padded), a minus sign first.
  // Inlined wherever it is used: a dump composes half a million numbers and an export a
  // million, and left to itself the compiler calls one copy for all of them (measured:
  // the dump 6 % and the export 9 % slower).
  [[gnu::always_inline]] CTextLine& AppendNumber(int value, int width = 1) {
    // Days, months, hours and minutes: most numbers of a dump have one or two digits.
    if (static_cast<unsigned>(value) < 100 && width <= 2 && m_limit - m_end >= 2) {
      const unsigned digits = static_cast<unsigned>(value);
      char* end = m_end;
      if (digits >= 10 || width == 2) *end++ = static_cast<char>('0' + digits / 10);
      *end++ = static_cast<char>('0' + digits % 10);
      m_end = end;
      return *this;
    }
    return AppendLongNumber(value, width);
  }
  CTextLine& EndLine() { return Append("\r\n"); }

  std::string_view view() const { return {m_begin, length()}; }
  size_t length() const { return static_cast<size_t>(m_end - m_begin); }

 private:
  CTextLine& AppendLongNumber(int value, int width);

  char* m_begin;
  char* m_end;
  char* m_limit;
  char m_storage[kCapacity];
};
