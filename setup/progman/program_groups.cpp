#include "setup/progman/program_groups.h"

#include "platform/win/kernel/ansi.h"

namespace progman {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kOpeningComment =
    "# The groups of the Program Manager stand-in of the vyr programs: a group a section,\n"
    "# an item a line (its name, a tab, its command line).\n";

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// One argument as written: trimmed, and the double quotes around it taken off.
std::string Unquoted(std::string_view argument) {
  argument = Trimmed(argument);
  if (argument.size() >= 2 && argument.front() == '"' && argument.back() == '"')
    argument = argument.substr(1, argument.size() - 2);
  return std::string(argument);
}

// Where the command that `commands` starts with ends: its first ']' outside double quotes.
std::string_view::size_type ClosingBracket(std::string_view commands) {
  bool quoted = false;
  for (std::string_view::size_type i = 1; i < commands.size(); ++i) {
    if (commands[i] == '"') quoted = !quoted;
    if (commands[i] == ']' && !quoted) return i;
  }
  return std::string_view::npos;
}

// The arguments between a command's parentheses, split at commas outside double quotes;
// none for nothing but blanks, nothing at all for an unclosed quote.
std::optional<std::vector<std::string>> Arguments(std::string_view text) {
  std::vector<std::string> arguments;
  bool quoted = false;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] == '"') quoted = !quoted;
    if (i == text.size() || (text[i] == ',' && !quoted)) {
      arguments.push_back(Unquoted(text.substr(start, i - start)));
      start = i + 1;
    }
  }
  if (quoted) return std::nullopt;
  if (arguments.size() == 1 && arguments[0].empty()) arguments.clear();
  return arguments;
}

// A name the file can keep and read back as it was: not only blanks, no line breaks and no
// tab in it, nor a ']' in a group's; an item's does not start as a comment does.
bool Keepable(std::string_view name, bool group) {
  if (Trimmed(name).empty() || (!group && name.front() == '#')) return false;
  for (const char c : name)
    if (c == '\r' || c == '\n' || c == '\t' || (group && c == ']')) return false;
  return true;
}

// The name of the group that a line of the file starts, if it starts one.
std::optional<std::string_view> GroupLine(std::string_view line) {
  if (line.size() < 3 || line.front() != '[' || line.back() != ']') return std::nullopt;
  const std::string_view name = line.substr(1, line.size() - 2);
  return Keepable(name, true) ? std::optional(name) : std::nullopt;
}

// Whether text ends in an empty line: its last line end follows another, or nothing.
bool EndsWithBlankLine(std::string_view text) {
  const size_t end = text.ends_with("\r\n") ? 2 : text.ends_with("\n") ? 1 : 0;
  if (end == 0) return false;
  text.remove_suffix(end);
  return text.empty() || text.ends_with("\n");
}

// The item name AddItem gives a command line without one: its file name without folder
// and extension.
std::string DefaultItemName(std::string_view command) {
  std::string_view file = command.substr(0, command.find(' '));
  const size_t separator = file.find_last_of(":\\/");
  if (separator != std::string_view::npos) file.remove_prefix(separator + 1);
  return std::string(file.substr(0, file.find('.')));
}

}  // namespace

ProgramGroups::ProgramGroups(bool newShell) : newShell_(newShell) { Forget(); }

void ProgramGroups::Forget() {
  byteOrderMark_.clear();
  keptBefore_ = kOpeningComment;
  groups_.clear();
}

ProgramGroup* ProgramGroups::Find(std::string_view name) {
  for (ProgramGroup& group : groups_)
    if (win::EqualNoCase(group.name, name)) return &group;
  return nullptr;
}

bool ProgramGroups::Execute(std::string_view commands) {
  bool any = false;
  for (;;) {
    commands = Trimmed(commands);
    if (commands.empty()) return any;
    if (commands.front() != '[') return false;
    const size_t close = ClosingBracket(commands);
    if (close == std::string_view::npos) return false;
    const std::string_view command = Trimmed(commands.substr(1, close - 1));
    commands.remove_prefix(close + 1);
    const size_t open = command.find('(');
    if (open == std::string_view::npos || command.back() != ')') return false;
    const std::optional<std::vector<std::string>> arguments =
        Arguments(command.substr(open + 1, command.size() - open - 2));
    if (!arguments || !Carry(Trimmed(command.substr(0, open)), *arguments)) return false;
    any = true;
  }
}

bool ProgramGroups::Carry(std::string_view name, const std::vector<std::string>& arguments) {
  using win::EqualNoCase;
  if (EqualNoCase(name, "CreateGroup")) {
    if (arguments.empty() || !Keepable(arguments[0], true)) return false;
    if (!Find(arguments[0])) {
      // A blank line before a new group, as the file has it between groups, unless the
      // group is the file's first line or one is there already.
      const bool first = groups_.empty() && keptBefore_.empty();
      std::string& before = groups_.empty() ? keptBefore_ : groups_.back().keptAfter;
      if (!first && !EndsWithBlankLine(before)) before += '\n';
      groups_.push_back({arguments[0], {}, {}, "\n"});
    }
    current_ = Find(arguments[0])->name;
    return true;
  }
  if (EqualNoCase(name, "ShowGroup")) {
    if (arguments.size() < 2 || !Find(arguments[0])) return false;
    current_ = Find(arguments[0])->name;
    return true;
  }
  ProgramGroup* group = current_ ? Find(*current_) : nullptr;
  if (group == nullptr) return false;
  std::vector<ProgramItem>& items = group->items;
  if (EqualNoCase(name, "AddItem")) {
    if (arguments.empty() || !Keepable(arguments[0], false)) return false;
    const std::string itemName =
        arguments.size() > 1 && !arguments[1].empty() ? arguments[1] : DefaultItemName(arguments[0]);
    if (!Keepable(itemName, false)) return false;
    if (newShell_) {
      for (ProgramItem& item : items) {
        if (EqualNoCase(item.name, itemName)) {
          item.command = arguments[0];
          return true;
        }
      }
    }
    items.push_back({itemName, arguments[0], {}, "\n"});
    return true;
  }
  if (EqualNoCase(name, "DeleteItem")) {
    if (arguments.empty()) return false;
    for (auto it = items.begin(); it != items.end(); ++it) {
      if (EqualNoCase(it->name, arguments[0])) {
        // The text kept before the item stays where it was: before what followed it.
        std::string& after = std::next(it) != items.end() ? std::next(it)->keptBefore : group->keptAfter;
        after.insert(0, it->keptBefore);
        items.erase(it);
        return true;
      }
    }
    return false;
  }
  return false;
}

std::string ProgramGroups::Text() const {
  std::string text = byteOrderMark_ + keptBefore_;
  for (const ProgramGroup& group : groups_) {
    text += "[" + group.name + "]" + group.lineEnd;
    for (const ProgramItem& item : group.items)
      text += item.keptBefore + item.name + "\t" + item.command + item.lineEnd;
    text += group.keptAfter;
  }
  return text;
}

bool ProgramGroups::ReadText(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) return false;
  std::string byteOrderMark, keptBefore;
  std::vector<ProgramGroup> groups;
  if (text.starts_with(kByteOrderMark)) {
    byteOrderMark = kByteOrderMark;
    text.remove_prefix(kByteOrderMark.size());
  }
  // The text not read since the last group or item line; it goes before the next one.
  std::string kept;
  const auto keepTo = [&](std::string& place) {
    place += kept;
    kept.clear();
  };
  while (!text.empty()) {
    size_t end = text.find('\n');
    end = end == std::string_view::npos ? text.size() : end + 1;
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end);
    // A last line without its end gets one, as every line written has.
    std::string lineEnd = "\n";
    if (line.ends_with("\r\n")) {
      line.remove_suffix(2);
      lineEnd = "\r\n";
    } else if (line.ends_with("\n")) {
      line.remove_suffix(1);
    }
    const size_t tab = line.find('\t');
    if (const std::optional<std::string_view> name = GroupLine(line)) {
      keepTo(groups.empty() ? keptBefore : groups.back().keptAfter);
      groups.push_back({std::string(*name), {}, {}, lineEnd});
    } else if (!groups.empty() && tab != std::string_view::npos && Keepable(line.substr(0, tab), false)) {
      ProgramItem item{std::string(line.substr(0, tab)), std::string(line.substr(tab + 1)), {}, lineEnd};
      keepTo(item.keptBefore);
      groups.back().items.push_back(std::move(item));
    } else {
      kept += line;
      kept += lineEnd;
    }
  }
  keepTo(groups.empty() ? keptBefore : groups.back().keptAfter);
  byteOrderMark_ = std::move(byteOrderMark);
  keptBefore_ = std::move(keptBefore);
  groups_ = std::move(groups);
  return true;
}

}  // namespace progman
