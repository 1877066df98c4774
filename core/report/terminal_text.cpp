/*
 * Makes one pass over the text, escaping a control byte alone and an encoded C1 control as a pair.
 */
#include "core/report/terminal_text.h"

namespace {

bool IsControl(unsigned char byte) { return (byte < 0x20 && byte != '\t') || byte == 0x7F; }

// A C1 control as UTF-8 encodes it: C2 followed by 80 to 9F.
bool IsEncodedC1(std::string_view text, size_t at) {
  // The length test comes before the second byte is read, so a C2 that ends the text stays as it
  // is.
  return static_cast<unsigned char>(text[at]) == 0xC2 && at + 1 < text.size() &&
         static_cast<unsigned char>(text[at + 1]) >= 0x80 && static_cast<unsigned char>(text[at + 1]) <= 0x9F;
}

// High half first: 0x1B gives 1, then B, so \x1B.
void AppendEscaped(std::string& out, unsigned char byte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0xF];
}

}  // namespace

std::string TerminalText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (IsControl(byte)) {
      AppendEscaped(out, byte);
    } else if (IsEncodedC1(text, at)) {
      AppendEscaped(out, byte);
      // Steps onto the pair's second byte, so the loop does not visit it again.
      AppendEscaped(out, static_cast<unsigned char>(text[++at]));
    } else {
      out += text[at];
    }
  }
  return out;
}
