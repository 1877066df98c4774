/*
 * Carries files dropped on a window to its procedure. DropFiles packs the paths into a heap object
 * whose address travels as the HDROP in WM_DROPFILES; the receiver reads it with DragQueryFile and
 * must call DragFinish, which deletes it.
 */
#include "platform/win/user/shell.h"

#include "platform/win/kernel/text_copy.h"
#include "platform/win/user/message_queue.h"

namespace {

struct Drop {
  std::vector<std::string> paths;
};

}  // namespace

void DragAcceptFiles(HWND window, BOOL accept) {
  const LONG exStyle = GetWindowLong(window, GWL_EXSTYLE);
  SetWindowLong(
      window, GWL_EXSTYLE,
      accept ? (exStyle | static_cast<LONG>(WS_EX_ACCEPTFILES)) : (exStyle & ~static_cast<LONG>(WS_EX_ACCEPTFILES)));
}

UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size) {
  const auto* d = reinterpret_cast<const Drop*>(drop);
  if (!d) return 0;
  if (index == 0xFFFFFFFF) return static_cast<UINT>(d->paths.size());
  if (index >= d->paths.size()) return 0;
  const std::string& path = d->paths[index];
  if (buffer) return static_cast<UINT>(win::CopyToBuffer(path, buffer, size));
  return static_cast<UINT>(path.size());
}

void DragFinish(HDROP drop) { delete reinterpret_cast<Drop*>(drop); }

namespace win {

bool DropFiles(HWND window, const std::vector<std::string>& paths) {
  for (HWND target = window; target; target = GetParent(target)) {
    if (GetWindowLong(target, GWL_EXSTYLE) & static_cast<LONG>(WS_EX_ACCEPTFILES)) {
      auto* drop = new Drop{paths};
      if (PostMessage(target, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0)) return true;
      // A failed post leaves no receiver to call DragFinish, so the drop is freed here.
      delete drop;
      return false;
    }
    // The climb ends at the first window that is not a child, because GetParent would go on to its
    // owner.
    const WindowInfo* info = GetWindowInfo(target);
    if (!info || info->kind != WindowKind::Child) break;
  }
  return false;
}

}  // namespace win
