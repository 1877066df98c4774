// compact's application object.
#pragma once

#include "compact/main_window_log.h"
#include "core/app/vyr_app.h"

class CCompactApp : public CVyrApp {
 public:
  // Reads the priority names from VYR.INI (CVyrApp) and registers the progress log that
  // reaches the main window's log.
  CCompactApp();
  ~CCompactApp() override;

  // Creates, shows and registers the main window; always 1.
  BOOL InitInstance() override;
  BOOL OnCmdMsg(UINT id, CommandCall call) override;

  // Help > About Compact...: the About box.
  void OnAppAbout();
  // File > Compact... and File > Dump...: a source and a destination from the file
  // dialogs, then the job.
  void OnFileCompact();
  void OnFileDump();

 private:
  CMainWindowLog m_log;
  CProgressLog* m_previousLog;
};
