#include "platform/win/user/resource.h"

#include <algorithm>

#include "platform/win/kernel/text_copy.h"

namespace win {

const std::string_view* FindString(UINT id) {
  const auto table = ModuleStringTable();
  const auto it =
      std::lower_bound(table.begin(), table.end(), id, [](const StringResource& r, UINT key) { return r.id < key; });
  return it != table.end() && it->id == id ? &it->text : nullptr;
}

}  // namespace win

// Stands for LoadString: copies at most size - 1 characters and a NUL; 0 for a string the
// table does not have (with an empty text in the buffer).
int LoadString(HINSTANCE, UINT id, LPSTR buffer, int size) {
  if (size <= 0) return 0;
  const std::string_view* text = win::FindString(id);
  return static_cast<int>(
      win::CopyToBuffer(text != nullptr ? *text : std::string_view(), buffer, static_cast<size_t>(size)));
}
