// The string table of the framework's own tests, as a program's resources would hold it.
#include "platform/win/user/resource.h"

std::span<const win::StringResource> win::ModuleStringTable() {
  static constexpr win::StringResource kTable[] = {{57344, "Framework Test"}};
  return kTable;
}
