// vyrtool export: the command line of the export.
#pragma once

#include "vyrtool/command_line.h"

// Adds `vyrtool export` to the command line. Its exit status: 0 exported with no finding,
// 1 exported with findings, 2 failed (or wrong usage).
void AddExportCommand(CCommandLine& commandLine);
