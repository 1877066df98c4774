// Ours: the system's reason (its error number) for the failure that a message box shown
// now reports. The box shows its text alone, as the framework's does; a program that can
// say more (vyrtool's console, on a line of its own) asks for the reason here.
#pragma once

#include "platform/win/kernel/win_types.h"

class CFailureReason {
 public:
  // `osError` (0: none) is the reason of the boxes shown while this lives.
  explicit CFailureReason(LONG osError);
  ~CFailureReason();
  CFailureReason(const CFailureReason&) = delete;
  CFailureReason& operator=(const CFailureReason&) = delete;

  // The reason of a box being shown: 0 when its failure has none that the system gave.
  static LONG Current();

 private:
  LONG m_previous;
};
