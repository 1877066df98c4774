// The About box.
#pragma once

#include "platform/afx/ui/dialog.h"

class CAboutDlg : public CDialog {
 public:
  CAboutDlg();
};
