/*
 * Defines the one pointer that the host and ShowDueOutput share.
 */
#include "platform/win/user/gathered_output.h"

namespace win {

void (*showDueOutput)() = nullptr;

}  // namespace win
