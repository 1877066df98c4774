// The framework's frame window: a main window from its resources.
#pragma once

#include "platform/afx/ui/wnd.h"

constexpr DWORD FWS_ADDTOTITLE = 0x00008000;

// Stands for CFrameWnd. Kept: LoadFrame from one resource id (menu, accelerators, icon,
// and the title from the string of that id), accelerators in PreTranslateMessage,
// command routing from the frame to the application and then the application's standard
// commands (ID_APP_EXIT), automatic menu enabling (an item whose command nothing handles
// is shown disabled), the end of the message loop when the main window goes, and the
// object deleted with its window. Left out: documents and views, control bars, the
// title's document name (FWS_ADDTOTITLE adds nothing without a document), and
// dynamic creation.
class CFrameWnd : public CWnd {
 public:
  CFrameWnd();
  BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CWnd* parent = nullptr,
                 void* context = nullptr);
  BOOL PreTranslateMessage(MSG* message) override;
  BOOL OnCmdMsg(UINT id, CommandCall call) override;

  HACCEL m_hAccelTable = nullptr;
  BOOL m_bAutoMenuEnable = TRUE;

 protected:
  void OnInitMenuPopup(HMENU popup, UINT index, BOOL systemMenu) override;
  void PostNcDestroy() override;

 private:
  bool m_bCreated = false;
};
