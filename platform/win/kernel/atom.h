// The global atom table: short names shared by every window of the process, as DDE uses
// them for application and topic names.
#pragma once

#include "platform/win/kernel/win_types.h"

using ATOM = WORD;

// Stands for GlobalAddAtom: the atom of name, added or with one more reference; 0 on failure.
ATOM GlobalAddAtom(LPCSTR name);
// Stands for GlobalDeleteAtom: drops one reference; 0 on success, the atom when it is unknown.
ATOM GlobalDeleteAtom(ATOM atom);
// Stands for GlobalFindAtom: the atom of name, or 0 when there is none.
ATOM GlobalFindAtom(LPCSTR name);
// Stands for GlobalGetAtomName: copies the atom's name; returns its length, 0 when unknown.
UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size);
