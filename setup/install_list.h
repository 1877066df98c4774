// Reading the install list SETUP.INF: an entry count, then that many entries of five
// fields (source name, destination name, destination kind, replace flag, Windows 3.0
// flag), separated by any white space. The fields are read as "%d" and "%s %s %d %d %d"
// read them, but no field is ever stored past its buffer: a name longer than its buffer
// is cut and marked, so that the entry can fail instead of naming another file.
#pragma once

#include <cstdio>

#include "platform/win/kernel/win_types.h"

// Each name of the list is held in 16 bytes: 15 characters and the NUL.
constexpr int kListNameSize = 16;

struct ListEntry {
  char sourceName[kListNameSize];
  char destName[kListNameSize];
  short destKind;
  short replaceExisting;
  short win30Only;
  BOOL sourceTooLong;  // the name in the list is longer than 15 characters: cut here
  BOOL destTooLong;
};

// Reads the entry count. FALSE for a damaged list: one that does not start with a number,
// or whose number is negative or beyond 16 bits.
BOOL ReadEntryCount(std::FILE* list, short* count);

// Reads the next entry. FALSE for a damaged list: it ends before the five fields are
// read, or a number field holds no number or one beyond 16 bits.
BOOL ReadListEntry(std::FILE* list, ListEntry* entry);
