// The version block of a program's resources.
#pragma once

#include <span>
#include <utility>

#include "platform/win/kernel/win_types.h"

constexpr DWORD VFT_APP = 0x00000001;
constexpr DWORD VOS__WINDOWS16 = 0x00000001;

namespace win {

struct VersionResource {
  WORD fileVersion[4];
  WORD productVersion[4];
  DWORD fileOS;
  DWORD fileType;
  // The string table's language and code page, "040904E4" for US English in the
  // Windows ANSI code page.
  const char* translation;
  std::span<const std::pair<const char*, const char*>> strings;
};

// The program's version block. A program that has one defines it.
const VersionResource& ModuleVersionInfo();

// Stands for VerQueryValue of "\StringFileInfo\<translation>\<name>" on the program's own
// version block: the value, or null when the block has no such string.
LPCSTR VersionString(LPCSTR name);

}  // namespace win
