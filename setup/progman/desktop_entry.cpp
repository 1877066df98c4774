/*
 * Turns names and command lines into text that a desktop entry can hold. ExecValue quotes each
 * word, joins them and sends the line through EntryValue, which doubles the quoting's backslashes
 * again. DesktopEntryText escapes nothing, so its values must come ready.
 */
#include "setup/progman/desktop_entry.h"

#include "platform/win/kernel/utf8.h"

namespace progman {
namespace {

// The characters that make the Desktop Entry format quote an argument.
constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";

// Needs valid UTF-8: the byte after 0xC2 is then at least 0x80, so an upper bound is enough.
bool HoldsControl(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) return true;
    // U+0080 to U+009F, as UTF-8 writes them.
    if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F) return true;
  }
  return false;
}

// A '%' alone brings no quotes but is doubled either way: 100% gives 100%%. An empty word becomes
// "", which keeps its place as an argument.
std::string QuotedWord(std::string_view word) {
  const bool quote = word.empty() || word.find_first_of(kReserved) != std::string_view::npos;
  std::string out = quote ? "\"" : "";
  for (const char c : word) {
    if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) out += '\\';
    out += c;
    if (c == '%') out += '%';
  }
  if (quote) out += '"';
  return out;
}

}  // namespace

std::optional<std::string> EntryValue(std::string_view text) {
  if (!win::IsValidUtf8(text) || HoldsControl(text)) return std::nullopt;
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\') {
      out += "\\\\";
    } else if (text[i] == ' ' && (i == 0 || i + 1 == text.size())) {
      out += "\\s";
    } else {
      out += text[i];
    }
  }
  return out;
}

std::optional<std::string> ExecValue(const std::vector<std::string>& command) {
  if (command.empty()) return std::nullopt;
  std::string line;
  for (const std::string& word : command) {
    if (!win::IsValidUtf8(word) || HoldsControl(word)) return std::nullopt;
    // Even an empty first word leaves two quotes in line, so no separator is lost.
    if (!line.empty()) line += ' ';
    line += QuotedWord(word);
  }
  return EntryValue(line);
}

std::string DesktopEntryText(const std::vector<std::pair<std::string, std::string>>& keys) {
  std::string text = "[Desktop Entry]\n";
  for (const auto& [key, value] : keys) text += key + "=" + value + "\n";
  return text;
}

}  // namespace progman
