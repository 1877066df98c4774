// Numbers in the data file are little-endian and may lie at odd offsets: they are always
// read and written byte by byte, low byte first.
#pragma once

#include "platform/win/kernel/win_types.h"

inline WORD ReadWord(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }

inline void WriteWord(BYTE* p, WORD value) {
  p[0] = static_cast<BYTE>(value);
  p[1] = static_cast<BYTE>(value >> 8);
}

inline DWORD ReadDword(const BYTE* p) {
  return static_cast<DWORD>(ReadWord(p)) | static_cast<DWORD>(ReadWord(p + 2)) << 16;
}

inline void WriteDword(BYTE* p, DWORD value) {
  WriteWord(p, static_cast<WORD>(value));
  WriteWord(p + 2, static_cast<WORD>(value >> 16));
}
