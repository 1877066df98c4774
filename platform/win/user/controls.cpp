/*
 * Ties the predefined class names to their window procedures and maps a window back to its kind of
 * control. Registration has to come before any window of these classes is created. Both directions
 * rely on the same class names, so a new control needs an entry in each function.
 */
#include "platform/win/user/controls.h"

#include "platform/win/kernel/ansi.h"
#include "platform/win/user/window_store.h"

// Declared outside namespace win because the definitions are global; inside it these would name
// different functions and fail to link.
LRESULT EditWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ButtonWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT StaticWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ListBoxWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ComboBoxWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT DefDlgProc(HWND, UINT, WPARAM, LPARAM);

namespace win {

void RegisterControlClasses() {
  RegisterSystemClass("EDIT", EditWindowProc, true);
  RegisterSystemClass("BUTTON", ButtonWindowProc, true);
  RegisterSystemClass("STATIC", StaticWindowProc, true);
  RegisterSystemClass("LISTBOX", ListBoxWindowProc, true);
  RegisterSystemClass("COMBOBOX", ComboBoxWindowProc, true);
  // The dialog class: the host shows a dialog's face, on which a dialog procedure may
  // paint (WM_PAINT reaches it, as a dialog without controls of its own needs).
  RegisterSystemClass("#32770", DefDlgProc, false, DWL_USER + 4);
}

ControlKind ControlKindOf(HWND window) {
  const WindowInfo* info = GetWindowInfo(window);
  if (!info) return ControlKind::None;
  static constexpr std::pair<const char*, ControlKind> kKinds[] = {{"EDIT", ControlKind::Edit},
                                                                   {"BUTTON", ControlKind::Button},
                                                                   {"STATIC", ControlKind::Static},
                                                                   {"LISTBOX", ControlKind::ListBox},
                                                                   {"COMBOBOX", ControlKind::ComboBox}};
  for (const auto& [name, kind] : kKinds) {
    // Case is ignored, so a window created as "Edit" is still ControlKind::Edit. Dialogs and the
    // program's own classes fall through to None, as does an unknown window above.
    if (EqualNoCase(info->className, name)) return kind;
  }
  return ControlKind::None;
}

}  // namespace win
