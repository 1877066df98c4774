// compact's main window: the progress log fills its client area.
#pragma once

#include "platform/afx/ui/edit.h"
#include "platform/afx/ui/frame_wnd.h"

class CMainFrame : public CFrameWnd {
 public:
  CMainFrame();
  ~CMainFrame() override;

  BOOL OnCmdMsg(UINT id, CommandCall call) override;
  // Help > Instructions, and the standard ID_HELP and ID_HELP_INDEX: topic 25 of the
  // help file.
  void OnHelpInstructions();

  CEdit m_wndLog;

 protected:
  // Creates the log over the client area: read-only, multiline, with a vertical scroll
  // bar and automatic vertical scrolling, no border; -1 when it cannot be made.
  int OnCreate(LPCREATESTRUCT create) override;
  // The log keeps covering the whole client area.
  void OnSize(UINT type, int cx, int cy) override;
};
