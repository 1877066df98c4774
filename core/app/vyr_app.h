// The application object's part that holds no window: the profile and help file names
// and the five priority-class names that the dump prints. The window-holding application
// of compact derives from it, and vyrtool has one of its own; it registers itself as the
// source of the priority texts, so the dump finds the names in either program without any
// windowing code.
#pragma once

#include <string_view>

#include "core/dump/priority_text.h"
#include "platform/afx/winapp.h"

class CVyrApp : public CWinApp, public CPriorityTextSource {
 public:
  // Reads the five names from VYR.INI once, as the program starts.
  CVyrApp();
  ~CVyrApp() override;

  // The text of a task priority: "Automatic" for 50, the configured names for 51 to 55
  // (55 is the class of key "AL", 51 that of "AP"), "Finished" for every other value.
  // Valid for as long as the application object lives.
  std::string_view PriorityText(WORD priority) const override;

  // Keys "AL" to "AP" of section "Vyr", in that order.
  CString m_strPriorityNames[5];
};
