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
};

struct ProgramGroup {
  std::string name;
  std::vector<ProgramItem> items;
};

class ProgramGroups {
 public:
  // A new shell (version 3.95 and later) replaces an item of the same name on AddItem, so
  // that installers need not delete it first; an old one adds another item beside it.
  explicit ProgramGroups(bool newShell) : newShell_(newShell) {}

  // Carries out an execute string of one or more bracketed commands ("[CreateGroup(vyr)]
  // [ShowGroup(vyr, 1)]"), in order, up to the first that fails; true when all did.
  bool Execute(std::string_view commands);

  const std::vector<ProgramGroup>& groups() const { return groups_; }

  // The groups as the readable file keeps them, and back: a "[group]" line a group and a
  // "name<TAB>command" line an item; lines starting with '#' are comments. Reading
  // replaces the groups; it gives false (keeping none) for text of another form.
  std::string Text() const;
  bool ReadText(std::string_view text);

 private:
  bool Carry(std::string_view name, const std::vector<std::string>& arguments);
  ProgramGroup* Find(std::string_view name);

  bool newShell_;
  std::vector<ProgramGroup> groups_;
  std::optional<size_t> current_;  // the group that AddItem and DeleteItem work on
};

}  // namespace progman
