#include "platform/win/user/window_relation.h"

#include <algorithm>
#include <vector>

namespace {

// The screen position of a window's client area's top left corner.
bool ClientOrigin(HWND window, POINT* origin) {
  RECT rect;
  const win::WindowInfo* info = win::GetWindowInfo(window);
  if (info == nullptr || !GetWindowRect(window, &rect)) return false;
  *origin = {rect.left + info->client.left, rect.top + info->client.top};
  return true;
}

std::vector<HWND> Siblings(const win::WindowInfo& info) {
  if (info.parent != nullptr) return win::ChildWindows(info.parent);
  std::vector<HWND> topLevel = win::TopLevelWindows();
  std::reverse(topLevel.begin(), topLevel.end());  // from the top down, as the platform lists them
  return topLevel;
}

}  // namespace

// Stands for GetWindow: keeps GW_OWNER, GW_CHILD and the sibling relations (children in
// creation order, top-level windows from the top down).
HWND GetWindow(HWND window, UINT relation) {
  const win::WindowInfo* info = win::GetWindowInfo(window);
  if (info == nullptr) return nullptr;
  if (relation == GW_OWNER) return info->owner;
  if (relation == GW_CHILD) {
    const std::vector<HWND> children = win::ChildWindows(window);
    return children.empty() ? nullptr : children.front();
  }
  const std::vector<HWND> siblings = Siblings(*info);
  const auto at = std::find(siblings.begin(), siblings.end(), window);
  if (at == siblings.end()) return nullptr;
  switch (relation) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    case GW_HWNDNEXT: return at + 1 != siblings.end() ? *(at + 1) : nullptr;
    case GW_HWNDPREV: return at != siblings.begin() ? *(at - 1) : nullptr;
    default: return nullptr;
  }
}

// Stands for ClientToScreen: keeps the offset of the client area inside the frame and of
// every parent's client area.
BOOL ClientToScreen(HWND window, POINT* point) {
  POINT origin;
  if (point == nullptr || !ClientOrigin(window, &origin)) return FALSE;
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

// Stands for ScreenToClient: the reverse of ClientToScreen.
BOOL ScreenToClient(HWND window, POINT* point) {
  POINT origin;
  if (point == nullptr || !ClientOrigin(window, &origin)) return FALSE;
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}
