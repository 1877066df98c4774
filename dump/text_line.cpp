/*
 * Appends text, repeated characters and decimal numbers to a line in its fixed space; a caller
 * gets no signal when an append was shortened.
 */
#include "dump/text_line.h"

#include <charconv>
#include <cstring>

CTextLine& CTextLine::Append(std::string_view text) {
  const size_t take = text.size() < kCapacity - m_length ? text.size() : kCapacity - m_length;
  if (take == 0) return *this;  // an empty view may carry no pointer at all
  std::memcpy(m_text + m_length, text.data(), take);
  m_length += take;
  return *this;
}

CTextLine& CTextLine::Append(char ch, size_t repeat) {
  while (repeat-- > 0) Append(ch);
  return *this;
}

CTextLine& CTextLine::AppendNumber(int value, int width) {
  char digits[16];
  // Negating as unsigned keeps the smallest int defined. The sign does not count towards the
  // width: -5 at width 2 gives "-05".
  const unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  const char* end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
  const int length = static_cast<int>(end - digits);
  if (value < 0) Append('-');
  if (length < width) Append('0', static_cast<size_t>(width - length));
  return Append(std::string_view(digits, static_cast<size_t>(length)));
}
