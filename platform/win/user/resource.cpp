/*
 * Finds a string by binary search, which relies on the table being sorted by id; a missing id
 * gives null.
 */
#include "platform/win/user/resource.h"

#include <algorithm>

namespace win {

const std::string_view* FindString(UINT id) {
  const auto table = ModuleStringTable();
  const auto it =
      std::lower_bound(table.begin(), table.end(), id, [](const StringResource& r, UINT key) { return r.id < key; });
  return it != table.end() && it->id == id ? &it->text : nullptr;
}

}  // namespace win
