#include "core/check/valid_utf8.h"

namespace {

// The bytes a character may continue with after its first byte: the second byte's range
// depends on the first (no overlong form, no surrogate, nothing above U+10FFFF); every
// later one is 80 to BF. `length` 0: the byte starts no character.
struct Lead {
  int length;
  unsigned char secondLow, secondHigh;
};

Lead LeadOf(unsigned char byte) {
  if (byte < 0x80) return {1, 0, 0};
  if (byte >= 0xC2 && byte <= 0xDF) return {2, 0x80, 0xBF};
  if (byte == 0xE0) return {3, 0xA0, 0xBF};
  if (byte == 0xED) return {3, 0x80, 0x9F};
  if (byte >= 0xE1 && byte <= 0xEF) return {3, 0x80, 0xBF};
  if (byte == 0xF0) return {4, 0x90, 0xBF};
  if (byte >= 0xF1 && byte <= 0xF3) return {4, 0x80, 0xBF};
  if (byte == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

}  // namespace

std::string ValidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const Lead lead = LeadOf(static_cast<unsigned char>(text[i]));
    size_t taken = 1;
    for (; lead.length > 0 && taken < static_cast<size_t>(lead.length) && i + taken < text.size(); ++taken) {
      const auto byte = static_cast<unsigned char>(text[i + taken]);
      const unsigned char low = taken == 1 ? lead.secondLow : 0x80;
      const unsigned char high = taken == 1 ? lead.secondHigh : 0xBF;
      if (byte < low || byte > high) break;
    }
    if (lead.length > 0 && taken == static_cast<size_t>(lead.length)) {
      out.append(text.substr(i, taken));
    } else {
      out += "\xEF\xBF\xBD";
    }
    i += taken;
  }
  return out;
}
