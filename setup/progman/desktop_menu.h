// The Program Manager stand-in's groups in the desktop's applications menu, as the
// freedesktop desktop menu format has it and as the compatibility layer that users run old
// programs in writes them: each group a folder of the menu, with an entry per item that
// the desktop can start (progman/item_launch.h).
//
//   $XDG_DATA_HOME/applications/vyr-progman-P-G-I.desktop   an item's entry
//   $XDG_DATA_HOME/desktop-directories/vyr-progman-P-G.directory   the group's folder
//   $XDG_CONFIG_HOME/menus/applications-merged/vyr-progman-P-G.menu   the folder in the menu
//
// P, G and I are hashes of the prefix's path, the group's name and the item's name, so
// that no name needs a spelling of its own and the groups of two prefixes never meet.
// Each file holds a marker of the prefix it was written for (X-Vyr-Progman-Prefix=P);
// what does not hold it (a file of the user's, a link, anything but a regular file) is
// never written over, read through or removed.
#pragma once

#include "setup/progman/program_groups.h"

namespace progman {

// Makes the menu's files say what `groups` hold: writes those that are missing or say
// otherwise, and removes the stand-in's files of this prefix that no group or item needs
// any more. Unless VYR_MENUS is "off", which leaves the menu alone. XDG_DATA_HOME and
// XDG_CONFIG_HOME default to ~/.local/share and ~/.config; a relative one counts as unset.
// A group or item whose name or command a file cannot hold has no files.
void WriteDesktopMenus(const ProgramGroups& groups);

}  // namespace progman
