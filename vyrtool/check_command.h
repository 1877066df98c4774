// vyrtool check: the command line of the integrity check.
#pragma once

#include <string>

#include "vyrtool/command_line.h"

// Adds `vyrtool check` to the command line. Its exit status: 0 clean, 1 damage found, 2
// the file cannot be read (or wrong usage).
void AddCheckCommand(CCommandLine& commandLine);

// Adds --max N, the findings of each kind that are listed, to a command that has findings.
void AddMaxFindings(CCommandLine& commandLine, CLI::App& command, unsigned long& max);
// Adds --encoding NAME, the code page of the record texts, to a command that reads them;
// a name iconv does not know is a usage error.
void AddEncoding(CCommandLine& commandLine, CLI::App& command, std::string& encoding);
