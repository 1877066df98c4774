/*
 * Cleans, escapes and folds text in separate passes: EscapedText runs on CalendarText's result,
 * while FoldedLine takes a line already escaped, as escaping would turn its CR LF breaks into \n.
 */
#include "core/export/calendar_text.h"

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

std::string EscapedText(std::string_view text) {
  std::string out;
  // CR is already gone here, so LF is the one line end to escape.
  for (const char ch : CalendarText(text)) {
    switch (ch) {
      case '\\': out += "\\\\"; break;
      case ',': out += "\\,"; break;
      case ';': out += "\\;"; break;
      case '\n': out += "\\n"; break;
      default: out += ch;
    }
  }
  return out;
}

std::string FoldedLine(std::string_view line) {
  constexpr size_t kLimit = 75;
  std::string out;
  size_t at = 0;
  size_t room = kLimit;
  while (line.size() - at > room) {
    // More than `room` octets remain, so line[cut] exists.
    size_t cut = at + room;
    while (cut > at && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    out.append(line, at, cut - at).append("\r\n ");
    at = cut;
    // The leading space takes one octet: 160 ASCII characters split into 75, 74 and 11.
    room = kLimit - 1;
  }
  return out.append(line, at, std::string::npos).append("\r\n");
}
