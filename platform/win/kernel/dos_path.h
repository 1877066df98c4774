// DOS paths and drives on the host.
//
// DOS paths (C:\VYR\VYR.EXE) name host files through a prefix folder laid out as a
// Wine prefix is: drive X: is $VYR_PREFIX/dosdevices/x: when that exists; without a
// dosdevices folder, C: is $VYR_PREFIX/drive_c and Z: is /. The prefix defaults to
// ${XDG_DATA_HOME:-$HOME/.local/share}/vyr.
#pragma once

#include <string>
#include <string_view>

#include "platform/win/kernel/win_types.h"

namespace win {

// The prefix folder: $VYR_PREFIX, else ${XDG_DATA_HOME:-$HOME/.local/share}/vyr (an
// empty variable counts as unset), read from the environment at every call and given as an
// absolute path without "." or ".." components.
std::string PrefixPath();

// The environment variables that PrefixPath reads: a cache of paths resolved through the
// prefix compares them to notice that the prefix has changed.
inline constexpr const char* kPrefixVariables[] = {"VYR_PREFIX", "XDG_DATA_HOME", "HOME"};

// The host path that a DOS name stands for: a name that the old programs use (read from
// an install list, typed into a dialog, built from the Windows directory). '\' and '/'
// both separate; "X:\..." is on drive X:, "X:..." relative to X:'s current directory (the
// current directory when that lies on X:, else X:'s root), "\..." on the current
// directory's drive and any other name relative to the current directory. It is resolved
// through the prefix, component by component, each matching an existing entry without
// regard to case (an exact match first) or taken as written; ".." never climbs above the
// drive's root; an unknown drive gives an empty string. Nothing is created: this is a
// lookup. Host paths (the command line's, the environment's) never come here.
std::string HostPath(std::string_view fileName);

// HostPath with `folder`, a host path, as the current directory: a file dialog's names
// are relative to the folder it shows. The folder is taken as the host names it: a name
// relative to it starts there, and no name of its own is read as a DOS name.
std::string HostPathFrom(std::string_view folder, std::string_view fileName);

// The DOS path of a host path: the drive whose folder holds it, the most specific one;
// otherwise Z:. A relative host path is taken from the current directory.
std::string DosPath(std::string_view hostPath);

// The host path of a bare file name (VYR.INI, WIN.INI, VYR.HLP) as the platform looks it
// up: in the Windows directory C:\WINDOWS. A name with a directory or drive is resolved
// by HostPath.
std::string WindowsFilePath(std::string_view fileName);

}  // namespace win

// Stands for GetWindowsDirectory: C:\WINDOWS, always; returns the length copied.
UINT GetWindowsDirectory(LPSTR buffer, UINT size);
// Stands for GetSystemDirectory: C:\WINDOWS\SYSTEM.
UINT GetSystemDirectory(LPSTR buffer, UINT size);
