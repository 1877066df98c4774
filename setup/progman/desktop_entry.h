// The text of the desktop's menu files, as the freedesktop Desktop Entry format has
// it: values escaped so that no character of a name or a path can start a key of its own
// or a field code.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace progman {

// A value of type string or localestring as a file holds it: UTF-8, '\' written "\\", a
// blank at either end "\s" (readers trim blanks there). Nothing when the text cannot be
// held: not UTF-8, or a control character (C0, DEL or C1), which no value may hold and of
// which a line break would start a key.
std::optional<std::string> EntryValue(std::string_view text);

// The value of an Exec key that runs `command` (the program, then each argument) as it
// stands: a word that holds a blank or another character the format reserves is
// quoted, with '"', '`', '$' and '\' escaped inside the quotes; every '%' is doubled, so
// that no field code is read into it; then the whole is written as a string value.
// Nothing when a word cannot be held (as EntryValue), or for no command.
std::optional<std::string> ExecValue(const std::vector<std::string>& command);

// A desktop entry file: the group "[Desktop Entry]" and its keys, each with its value as
// the file holds it.
std::string DesktopEntryText(const std::vector<std::pair<std::string, std::string>>& keys);

}  // namespace progman
