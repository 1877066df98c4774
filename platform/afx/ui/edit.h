// The framework's edit control class.
#pragma once

#include "platform/afx/ui/wnd.h"
#include "platform/win/user/controls.h"

// Stands for CEdit: kept: Create, SetSel and ReplaceSel as the programs call them;
// positions are 32-bit, as the window stand-in's EM_SETSEL takes them.
class CEdit : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create("EDIT", nullptr, style, rect, parent, id);
  }
  // `noScroll` FALSE scrolls the caret into view, as the edit control does by itself.
  void SetSel(int start, int end, BOOL noScroll = FALSE) {
    SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
    if (!noScroll) SendMessage(EM_SCROLLCARET);
  }
  void ReplaceSel(LPCSTR text) { SendMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text)); }
};
