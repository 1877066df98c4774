// Binding callbacks to the program's instance, as the 16-bit platform required of every
// window and dialog procedure that a program hands to the system.
#pragma once

#include "platform/win/kernel/win_types.h"

namespace win {

// The number of procedures bound and not yet released: a program that releases each
// one exactly once ends with none.
int BoundProcedureCount();

void CountBinding(int change);

}  // namespace win

// Stands for MakeProcInstance: the procedure itself, there being one data segment per
// process here; counted until FreeProcInstance releases it.
template <typename Procedure>
Procedure MakeProcInstance(Procedure procedure, HINSTANCE) {
  if (procedure != nullptr) win::CountBinding(+1);
  return procedure;
}

// Stands for FreeProcInstance: releases what MakeProcInstance bound.
template <typename Procedure>
void FreeProcInstance(Procedure procedure) {
  if (procedure != nullptr) win::CountBinding(-1);
}
