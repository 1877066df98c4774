/*
 * Turns INI text into lowered section and key names with their values, and answers lookups from
 * them. Parse keeps duplicates in file order, and Find relies on that order to let the first one
 * win.
 */
#include "platform/win/kernel/profile_text.h"

#include "platform/win/kernel/ansi.h"

namespace win {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string Lowered(std::string_view name) {
  std::string lowered(name);
  for (char& c : lowered) c = static_cast<char>(AnsiLowerChar(static_cast<BYTE>(c)));
  return lowered;
}

// Whether a name equals, without regard to case, a name kept lowered.
bool EqualsLowered(const std::string& lowered, std::string_view name) {
  if (lowered.size() != name.size()) return false;
  for (size_t i = 0; i < name.size(); ++i)
    if (static_cast<BYTE>(lowered[i]) != AnsiLowerChar(static_cast<BYTE>(name[i]))) return false;
  return true;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

ProfileText ProfileText::Parse(std::string_view text) {
  ProfileText profile;
  Section* current = nullptr;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = Trimmed(text.substr(0, end));
    // The last line may lack its newline; then the rest of the text is used up, which ends the
    // loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      // Without a ']' the find gives npos, and the count runs to the end of the line: "[Vyr" also
      // names Vyr.
      const std::string_view name = Trimmed(line.substr(1, line.find(']') - 1));
      profile.sections_.push_back({Lowered(name), {}});
      // Taken anew after the push_back, which may move the sections and leave the old pointer
      // dangling.
      current = &profile.sections_.back();
      continue;
    }
    const size_t equals = line.find('=');
    if (current == nullptr || equals == std::string_view::npos) continue;
    current->entries.push_back(
        {Lowered(Trimmed(line.substr(0, equals))), std::string(Trimmed(line.substr(equals + 1)))});
  }
  return profile;
}

// The pointer leads into this object's own entries and is good only while they stay unchanged.
const std::string* ProfileText::Find(std::string_view section, std::string_view key) const {
  for (const Section& candidate : sections_) {
    if (!EqualsLowered(candidate.name, section)) continue;
    for (const Entry& entry : candidate.entries)
      if (EqualsLowered(entry.key, key)) return &entry.value;
    return nullptr;
  }
  return nullptr;
}

}  // namespace win
