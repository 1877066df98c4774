/*
 * The out-of-line parts of CTextLine, both built on its bounded Append.
 */
#include "core/text/text_line.h"

#include <charconv>

CTextLine& CTextLine::Append(char ch, size_t repeat) {
  while (repeat-- > 0) Append(ch);
  return *this;
}

CTextLine& CTextLine::AppendLongNumber(int value, int width) {
  char digits[16];
  // Negating as unsigned keeps the lowest int defined: its magnitude is 2147483648.
  const unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  const char* end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
  const int length = static_cast<int>(end - digits);
  if (value < 0) Append('-');
  // Width counts digits, not the sign: -5 at width 3 gives -005.
  if (length < width) Append('0', static_cast<size_t>(width - length));
  return Append(std::string_view(digits, static_cast<size_t>(length)));
}
