// vyrtool check: the command line of the integrity check.
#pragma once

// Its part of vyrtool's --help.
extern const char* const kCheckUsage;

// Runs `vyrtool check` with the arguments after the command's name; gives the exit
// status: 0 clean, 1 damage found, 2 the file cannot be read (or wrong usage).
int RunCheckCommand(int argc, char** argv);

// Takes the number of the option --max at argv[i]: TRUE with `max` set and i moved onto
// the number when it is a whole number from 1 up; FALSE after saying on standard error
// what is wrong with it.
bool TakeMaxFindings(int argc, char** argv, int& i, unsigned long& max);
