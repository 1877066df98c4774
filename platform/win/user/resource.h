// String resources of the running program.
#pragma once

#include <span>
#include <string_view>

#include "platform/win/kernel/win_types.h"

namespace win {

struct StringResource {
  UINT id;
  std::string_view text;
};

// The program's string table, sorted by id. Each program defines it, as each executable
// carried its own resources; a program without one does not link.
std::span<const StringResource> ModuleStringTable();

// The text of string `id`, or null when the table has no such string.
const std::string_view* FindString(UINT id);

}  // namespace win
