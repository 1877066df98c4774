/*
 * Ends the command route: an unhandled command gets FALSE here.
 */
#include "platform/afx/cmd_target.h"

BOOL CCmdTarget::OnCmdMsg(UINT, CommandCall) { return FALSE; }
