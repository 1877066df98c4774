// The groups of the Program Manager stand-in and the execute commands that change them:
// CreateGroup, ShowGroup, AddItem and DeleteItem, as the platform's shell takes them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace progman {

struct ProgramItem {
  std::string name;
  std::string command;
  // The file's text just before the item's line that is not read as groups or items,
  // kept as it was; and the end of the item's line ("\n", or "\r\n" as the file had it).
  std::string keptBefore;
  std::string lineEnd = "\n";
};

struct ProgramGroup {
  std::string name;
  std::vector<ProgramItem> items;
  // The file's text after the group's last item, up to the next group, kept as it was;
  // and the end of the group's own line.
  std::string keptAfter;
  std::string lineEnd = "\n";
};

class ProgramGroups {
 public:
  // A new shell (version 3.95 and later) replaces an item of the same name on AddItem, so
  // that installers need not delete it first; an old one adds another item beside it.
  explicit ProgramGroups(bool newShell);

  // Carries out an execute string of one or more commands, each in its own brackets
  // ("[CreateGroup(vyr)][ShowGroup(vyr, 1)]"), in order, up to the first that fails; true
  // when all did. An argument in double quotes is taken as it stands, commas, parentheses
  // and brackets included, so that one bracket pair is always one command.
  bool Execute(std::string_view commands);

  const std::vector<ProgramGroup>& groups() const { return groups_; }

  // The groups as the readable file keeps them, and back: a "[group]" line a group and a
  // "name<TAB>command" line an item of the group above it. Every other line (comments,
  // blank lines, lines of another form) is text to keep, written back where it was, as it
  // was; so is a UTF-8 byte-order mark at the start, which is not read as part of the first
  // line. Reading replaces the groups (the group that the commands work on is kept by
  // name); it gives false, changing nothing, for what is not text (a NUL byte in it).
  std::string Text() const;
  bool ReadText(std::string_view text);
  // The groups of a file that is not there: none, with a new file's opening comment.
  void Forget();

 private:
  bool Carry(std::string_view name, const std::vector<std::string>& arguments);
  ProgramGroup* Find(std::string_view name);

  bool newShell_;
  std::string byteOrderMark_;
  std::string keptBefore_;  // the file's text before its first group
  std::vector<ProgramGroup> groups_;
  std::optional<std::string> current_;  // the group that AddItem and DeleteItem work on
};

}  // namespace progman
