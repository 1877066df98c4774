// The few USER services that code below the windowing layer reaches: message boxes,
// beeps and the wait cursor. The windowing layer installs a host that shows them; the
// command-line tool and tests install their own.
#pragma once

#include "platform/win/kernel/win_types.h"

namespace win {

class UserHost {
 public:
  virtual ~UserHost() = default;
  virtual int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) = 0;
  virtual void MessageBeep(UINT type) = 0;
  virtual void SetWaitCursor(bool on) = 0;
};

// Installs a host and gives back the one it replaces; null restores the default host,
// which writes message boxes to standard error and answers them with their first button.
UserHost* SetUserHost(UserHost* host);
UserHost& CurrentUserHost();

}  // namespace win

// Stands for MessageBox: shown by the current host; returns the button chosen.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
// Stands for MessageBeep: passed to the current host.
BOOL MessageBeep(UINT type);
