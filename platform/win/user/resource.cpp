#include "platform/win/user/resource.h"

#include <algorithm>
#include <cstring>

namespace win {

const std::string_view* FindString(UINT id) {
  const auto table = ModuleStringTable();
  const auto it = std::lower_bound(table.begin(), table.end(), id,
                                   [](const StringResource& r, UINT key) { return r.id < key; });
  return it != table.end() && it->id == id ? &it->text : nullptr;
}

}  // namespace win

int LoadString(HINSTANCE, UINT id, LPSTR buffer, int size) {
  const std::string_view* text = win::FindString(id);
  if (!text || size <= 0) {
    if (size > 0) buffer[0] = 0;
    return 0;
  }
  const size_t length = std::min(text->size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, text->data(), length);
  buffer[length] = 0;
  return static_cast<int>(length);
}
