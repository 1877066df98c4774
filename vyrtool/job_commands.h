// vyrtool compact and vyrtool dump: the Compact and Dump commands of compact, with the
// console as the progress target.
#pragma once

#include "vyrtool/command_line.h"

// Adds both commands to the command line.
void AddJobCommands(CCommandLine& commandLine);
