// The progress log of compact: the log edit control of the application's main window.
#pragma once

#include "core/report/progress.h"

// Reaches the log through the application's main window at every call, so that lines
// written while there is none (before the window exists, after it is gone) are dropped.
class CMainWindowLog final : public CProgressLog {
 public:
  // Empties the log and repaints it at once.
  void Clear() override;
  // The text at the very end of the log: an empty selection there, then the text in its
  // place, which drops whatever the user had selected.
  void Append(std::string_view text) override;
};
