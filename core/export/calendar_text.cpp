#include "core/export/calendar_text.h"

#include <cstdint>
#include <cstdio>

std::string CalendarText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto ch = static_cast<unsigned char>(text[i]);
    if (ch == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (ch == '\n' || ch == '\t' || (ch >= 0x20 && ch != 0x7F)) {
      out += static_cast<char>(ch);
    } else {
      out += "\xEF\xBF\xBD";
    }
  }
  return out;
}

std::string RecordUid(std::string_view kind, const Origin& origin, std::string_view text) {
  // FNV-1a, 64 bits: stable on every machine, unlike the standard library's hash.
  std::uint64_t hash = 0xCBF29CE484222325ull;
  for (const char ch : text) {
    hash ^= static_cast<unsigned char>(ch);
    hash *= 0x100000001B3ull;
  }
  char uid[96];
  std::snprintf(uid, sizeof uid, "vyr-%.*s-%lu-%u-%016llx", static_cast<int>(kind.size()), kind.data(),
                static_cast<unsigned long>(origin.block), origin.slot, static_cast<unsigned long long>(hash));
  return uid;
}
