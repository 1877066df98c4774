// Copying and comparing NUL-terminated texts, as the platform's string calls do.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace win {

// Copies at most size - 1 characters of text and a NUL into buffer; returns the number of
// characters copied. A zero size (or no buffer) copies nothing, not even the NUL.
inline std::size_t CopyToBuffer(std::string_view text, char* buffer, std::size_t size) {
  if (buffer == nullptr || size == 0) return 0;
  const std::size_t count = text.size() < size - 1 ? text.size() : size - 1;
  if (count != 0) std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
  return count;
}

}  // namespace win
