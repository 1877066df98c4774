// vyrtool export: the command line of the export.
#pragma once

// Its part of vyrtool's --help.
extern const char* const kExportUsage;

// Runs `vyrtool export` with the arguments after the command's name; gives the exit
// status: 0 exported with no finding, 1 exported with findings, 2 failed.
int RunExportCommand(int argc, char** argv);
