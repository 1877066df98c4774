// The Windows version the programs see.
#pragma once

#include "platform/win/kernel/win_types.h"

// Stands for GetVersion: the low word holds the Windows version (low byte major, high byte
// minor: 3.10 is 0x0A03), the high word the DOS version (high byte major, low byte minor).
// The Windows version is 3.10 unless VYR_WINVER names another ("3.0", "3.1", "3.10",
// "3.95", ...); DOS is always 5.0.
DWORD GetVersion();
