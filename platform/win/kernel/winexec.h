// Starting the programs that the old system started, through the host programs that
// stand for them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/kernel/win_types.h"

namespace win {

// Called with the host command (the program, then each argument) whenever WinExec starts,
// or tries to start, a program: the automation layer journals it. Gives back the observer
// it replaces; an empty one removes it.
using ProgramStartObserver = std::function<void(const std::vector<std::string>& command)>;
ProgramStartObserver SetProgramStartObserver(ProgramStartObserver observer);

// The words of a command that the environment gives (VYR_NOTEPAD, VYR_WIN16): split at
// blanks and tabs, never given to a shell, so no word is quoted or expanded.
std::vector<std::string> SplitAtBlanks(std::string_view text);

// The host command that stands for an old command line, without a shell: the program is
// the first word, and the rest of the line is handed over as it stands, as one argument,
// as the old system gave a program its command tail (the old Notepad took all of it as
// one file's name). NOTEPAD.EXE (with or without a folder and the extension, in any case)
// becomes the command in VYR_NOTEPAD (itself split at blanks), or xdg-open when that is
// unset or empty; the tail is a DOS name and becomes its host path (kept as it stands
// when it names no drive there is). Empty for a command line naming any other program.
std::vector<std::string> HostCommand(const char* commandLine);

}  // namespace win

// Stands for WinExec: starts the program that stands for the command line's; a value
// above 31 when it started, 2 when it could not be found.
UINT WinExec(LPCSTR commandLine, UINT show);
