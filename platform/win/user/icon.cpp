/*
 * Turns resource numbers into icon and cursor handles and back. A handle is either a system number
 * stored as a pointer value or, for the program's icons, the address of an entry in the module's
 * table, so nothing is allocated or freed. IconResourceOf and SystemIconOf tell the two kinds
 * apart, each answering null or 0 for the other.
 */
#include "platform/win/user/icon.h"

#include "platform/win/user/display_host.h"

namespace win {
namespace {

constexpr UINT kFirstSystemId = 32512;
constexpr UINT kLastSystemId = 32516;
HCURSOR currentCursor = nullptr;

}  // namespace

const IconResource* IconResourceOf(HICON icon) {
  // The handle is only compared, never followed, so a system number or a stale value gives null.
  for (const IconResource& resource : ModuleIconTable()) {
    if (reinterpret_cast<const void*>(&resource) == reinterpret_cast<const void*>(icon)) return &resource;
  }
  return nullptr;
}

UINT SystemIconOf(HICON icon) {
  const auto value = reinterpret_cast<std::uintptr_t>(icon);
  return value >= kFirstSystemId && value <= kLastSystemId ? static_cast<UINT>(value) : 0;
}

UINT SystemCursorOf(HCURSOR cursor) { return static_cast<UINT>(reinterpret_cast<std::uintptr_t>(cursor)); }

}  // namespace win

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
  if (!IS_INTRESOURCE(name)) return nullptr;
  const UINT id = RESOURCE_ID(name);
  if (!instance && id >= win::kFirstSystemId && id <= win::kLastSystemId) {
    return reinterpret_cast<HICON>(static_cast<std::uintptr_t>(id));
  }
  for (const win::IconResource& resource : win::ModuleIconTable()) {
    if (resource.id == id) return reinterpret_cast<HICON>(const_cast<win::IconResource*>(&resource));
  }
  return nullptr;
}

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
  if (instance || !IS_INTRESOURCE(name)) return nullptr;
  const UINT id = RESOURCE_ID(name);
  // Other cursor numbers are refused here, since SystemCursorOf passes on whatever number the
  // handle holds.
  if (id != RESOURCE_ID(IDC_ARROW) && id != RESOURCE_ID(IDC_IBEAM) && id != RESOURCE_ID(IDC_WAIT)) return nullptr;
  return reinterpret_cast<HCURSOR>(static_cast<std::uintptr_t>(id));
}

HCURSOR GetCursor() { return win::currentCursor; }

HCURSOR SetCursor(HCURSOR cursor) {
  const HCURSOR previous = win::currentCursor;
  // The cursor is kept even while there is no host.
  win::currentCursor = cursor;
  if (win::DisplayHost* host = win::CurrentDisplayHost()) host->SetCursor(cursor);
  return previous;
}
