// vyrtool check: the command line of the integrity check.
#pragma once

// Its part of vyrtool's --help.
extern const char* const kCheckUsage;

// Runs `vyrtool check` with the arguments after the command's name; gives the exit
// status: 0 clean, 1 damage found, 2 the file cannot be read (or wrong usage).
int RunCheckCommand(int argc, char** argv);

// Reads --max's number: TRUE with `max` set when `text` is a whole number from 1 up.
bool ParseMaxFindings(const char* text, unsigned long& max);
