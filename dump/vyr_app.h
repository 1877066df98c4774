// The application object's part that holds no window: the profile and help file names
// and the five priority-class names that the dump prints. The window-holding application
// of compact derives from it, and vyrtool has one of its own, so the data code reaches the
// names through AfxGetApp() in either program without any windowing code.
#pragma once

#include <string_view>

#include "platform/afx/winapp.h"

class CVyrApp : public CWinApp {
 public:
  // Reads the five names from VYR.INI once, as the program starts.
  CVyrApp();
  ~CVyrApp() override;

  // The text of a task priority: "Automatic" for 50, the configured names for 51 to 55
  // (55 is the class of key "AL", 51 that of "AP"), "Finished" for every other value.
  CString PriorityText(WORD priority) const;

  // Keys "AL" to "AP" of section "Vyr", in that order.
  CString m_strPriorityNames[5];
};

// The priority text as CVyrApp::PriorityText gives it, from the names of `app`, or with
// empty names when there is none; valid for as long as the application object lives.
std::string_view PriorityTextView(const CVyrApp* app, WORD priority);
// The running program's CVyrApp, or null when it has none.
const CVyrApp* CurrentVyrApp();
