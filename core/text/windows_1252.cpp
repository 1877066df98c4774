#include "core/text/windows_1252.h"

#include <cstdint>
#include <cstring>

namespace {

// 0x80 to 0x9F; the rest of the upper half is Latin-1, the code point of its own number.
constexpr char16_t kRow80To9F[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                     0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

void AppendUtf8FromWindows1252(std::string& out, std::string_view text) {
  // Most record text is plain ASCII, which stays as it is.
  constexpr std::uint64_t kHighs = 0x8080808080808080ull;
  size_t ascii = 0;
  std::uint64_t eight;
  for (; ascii + 8 <= text.size(); ascii += 8) {
    std::memcpy(&eight, text.data() + ascii, 8);
    if (eight & kHighs) break;
  }
  // A tail after whole eights: its last eight bytes at once, overlapping those before.
  if (ascii + 8 > text.size() && text.size() >= 8) {
    std::memcpy(&eight, text.data() + text.size() - 8, 8);
    if (!(eight & kHighs)) ascii = text.size();
  }
  while (ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80) ++ascii;
  out.append(text.substr(0, ascii));
  for (const char ch : text.substr(ascii)) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x80) {
      out.push_back(ch);
      continue;
    }
    const char32_t code = byte < 0xA0 ? kRow80To9F[byte - 0x80] : byte;
    if (code < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (code >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    }
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

std::string Utf8FromWindows1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendUtf8FromWindows1252(out, text);
  return out;
}
