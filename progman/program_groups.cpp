/*
 * Applies strings of bracketed commands to an ordered list of groups, and turns that list into
 * line-based text and back. Execute cuts off one command at a time and hands its name and split
 * arguments to Carry, which changes the groups and remembers the current one. Adding or deleting
 * an item needs a current group, set by an earlier command in the same string or a previous one.
 * Commands done before a failing one stay done, and reading text leaves no group current.
 */
#include "progman/program_groups.h"

#include "platform/win/kernel/ansi.h"

namespace progman {
namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// One argument as written: trimmed, and the double quotes around it taken off.
std::string Unquoted(std::string_view argument) {
  argument = Trimmed(argument);
  // The length check keeps a lone quote, which is both first and last character, from counting as
  // a pair. Blanks inside the quotes stay, as trimming came before.
  if (argument.size() >= 2 && argument.front() == '"' && argument.back() == '"')
    argument = argument.substr(1, argument.size() - 2);
  return std::string(argument);
}

// The arguments between a command's parentheses, split at commas outside double quotes;
// none for nothing but blanks, nothing at all for an unclosed quote.
std::optional<std::vector<std::string>> Arguments(std::string_view text) {
  std::vector<std::string> arguments;
  bool quoted = false;
  size_t start = 0;
  // Runs one step past the end so that the last argument is stored too: "a,b" gives "a" at i = 1
  // and "b" at i = 3.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] == '"') quoted = !quoted;
    if (i == text.size() || (text[i] == ',' && !quoted)) {
      arguments.push_back(Unquoted(text.substr(start, i - start)));
      start = i + 1;
    }
  }
  if (quoted) return std::nullopt;
  // The loop stores one empty argument even for empty text; "a," still counts as two.
  if (arguments.size() == 1 && arguments[0].empty()) arguments.clear();
  return arguments;
}

// A name the file can keep: no line breaks and no tab in it, nor a ']' in a group's.
bool Keepable(std::string_view name, bool group) {
  if (name.empty()) return false;
  // Text puts an item's name and command on one line with a tab between: a line break in either,
  // or a tab in the name, would read back differently.
  for (const char c : name)
    if (c == '\r' || c == '\n' || c == '\t' || (group && c == ']')) return false;
  return true;
}

// The item name AddItem gives a command line without one: its file name without folder
// and extension.
std::string DefaultItemName(std::string_view command) {
  // Cutting at the first blank comes first, so that a slash in the options is not taken for a
  // folder separator: "C:\VYR\VYR.EXE /s" gives "VYR.EXE", then "VYR".
  std::string_view file = command.substr(0, command.find(' '));
  const size_t separator = file.find_last_of(":\\/");
  if (separator != std::string_view::npos) file.remove_prefix(separator + 1);
  return std::string(file.substr(0, file.find('.')));
}

}  // namespace

// The pointer goes into groups_ and holds only until that vector grows or is replaced.
ProgramGroup* ProgramGroups::Find(std::string_view name) {
  for (ProgramGroup& group : groups_)
    if (win::EqualNoCase(group.name, name)) return &group;
  return nullptr;
}

bool ProgramGroups::Execute(std::string_view commands) {
  bool any = false;
  for (;;) {
    commands = Trimmed(commands);
    // An empty string fails, while blanks after a finished command end the run with success.
    if (commands.empty()) return any;
    if (commands.front() != '[') return false;
    // The first ']' ends the command even inside quotes.
    const size_t close = commands.find(']');
    if (close == std::string_view::npos) return false;
    const std::string_view command = Trimmed(commands.substr(1, close - 1));
    commands.remove_prefix(close + 1);
    const size_t open = command.find('(');
    // An empty command has no '(' and leaves here before back() is called on it.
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
    // An existing group keeps its spelling and items and merely becomes current.
    if (!Find(arguments[0])) groups_.push_back({arguments[0], {}});
    // Looked up again because push_back may have moved the groups; kept as an index for the same
    // reason.
    current_ = static_cast<size_t>(Find(arguments[0]) - groups_.data());
    return true;
  }
  if (EqualNoCase(name, "ShowGroup")) {
    // The second argument must be there, but its value is not read.
    if (arguments.size() < 2 || !Find(arguments[0])) return false;
    current_ = static_cast<size_t>(Find(arguments[0]) - groups_.data());
    return true;
  }
  if (!current_) return false;
  std::vector<ProgramItem>& items = groups_[*current_].items;
  if (EqualNoCase(name, "AddItem")) {
    if (arguments.empty() || !Keepable(arguments[0], false)) return false;
    const std::string itemName =
        arguments.size() > 1 && !arguments[1].empty() ? arguments[1] : DefaultItemName(arguments[0]);
    if (!Keepable(itemName, false)) return false;
    if (newShell_) {
      for (ProgramItem& item : items) {
        if (EqualNoCase(item.name, itemName)) {
          // Only the command changes: the item keeps its place and the spelling of its name.
          item.command = arguments[0];
          return true;
        }
      }
    }
    items.push_back({itemName, arguments[0]});
    return true;
  }
  if (EqualNoCase(name, "DeleteItem")) {
    if (arguments.empty()) return false;
    // Removes the first match only, so a second item of that name stays.
    for (auto it = items.begin(); it != items.end(); ++it) {
      if (EqualNoCase(it->name, arguments[0])) {
        items.erase(it);
        return true;
      }
    }
    return false;
  }
  return false;
}

std::string ProgramGroups::Text() const {
  std::string text =
      "# The groups of the Program Manager stand-in of the vyr programs: a group a section,\n"
      "# an item a line (its name, a tab, its command line).\n";
  for (const ProgramGroup& group : groups_) {
    text += "\n[" + group.name + "]\n";
    for (const ProgramItem& item : group.items) text += item.name + "\t" + item.command + "\n";
  }
  return text;
}

bool ProgramGroups::ReadText(std::string_view text) {
  std::vector<ProgramGroup> groups;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without a final line break the rest is dropped whole, as npos + 1 would wrap to 0 and the
    // loop would never end.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[' && line.back() == ']' && line.size() > 2) {
      groups.push_back({std::string(line.substr(1, line.size() - 2)), {}});
      continue;
    }
    const size_t tab = line.find('\t');
    // An item needs a group above it and a name before its tab; an empty command is accepted.
    if (groups.empty() || tab == std::string_view::npos || tab == 0) {
      groups_.clear();
      current_.reset();
      return false;
    }
    groups.back().items.push_back({std::string(line.substr(0, tab)), std::string(line.substr(tab + 1))});
  }
  groups_ = std::move(groups);
  // The old index belonged to the replaced list.
  current_.reset();
  return true;
}

}  // namespace progman
