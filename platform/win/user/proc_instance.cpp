/*
 * Keeps the running count of bound procedures that MakeProcInstance and FreeProcInstance change.
 */
#include "platform/win/user/proc_instance.h"

namespace win {
namespace {

int bound = 0;

}  // namespace

int BoundProcedureCount() { return bound; }

void CountBinding(int change) { bound += change; }

}  // namespace win
