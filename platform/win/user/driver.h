// The seam on which something other than a person drives the programs: the automation
// (platform/win/automation/) installs itself here. The window layer calls the current
// driver at each wait, at each event that the journal records, when a window is first
// shown or destroyed, when a menu command returns to the message loop, and when the
// program ends. A driver reads and works the windows through the layer's own calls: the
// active window (GetActiveWindow, GetFocus), its state and controls (GetWindowInfo,
// ChildWindows, TopLevelOf, IsDialogKind, GetDlgItem, ControlKindOf, EditText,
// DialogTemplateId, IsSaveFileDialog), and what a person does (PostMessage, KeyLParam,
// ReplaceEditTextAsTyping, ChooseMenuItem, DropFiles, MoveWindow, the display host's
// Shot).
#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/win/user/window.h"

namespace win {

class Driver {
 public:
  virtual ~Driver() = default;

  // The program waits for a person: its queue is empty, in the main message loop or in
  // the loop of a modal dialog, message box or file dialog. Gives true when the driver
  // acted for one (the queue is looked at again), false when it drives nothing (the
  // window system is waited for).
  virtual bool AtWait() = 0;
  // A wait that nothing can end: the driver did not act and there is no window system to
  // wait for. Ends the program.
  [[noreturn]] virtual void EndAtWaitWithNothingToWaitFor() = 0;

  // An event of the journal that the layer composes, its name first and then its fields
  // as the program holds them, unescaped: `box`, `filedialog`, `answer`, `help`, `dde`.
  virtual void Event(std::initializer_list<std::string_view> fields) = 0;
  // A top-level window (a dialog, message box and file dialog included) is shown for the
  // first time.
  virtual void WindowFirstShown(HWND window) = 0;
  // A window is about to be destroyed: it and its text are still there.
  virtual void WindowDestroying(HWND window) = 0;
  // A menu command (or its accelerator) has returned to the message loop.
  virtual void CommandReturned() = 0;
  // The program ends with `status`, by its own way out.
  virtual void ProgramExiting(int status) = 0;
};

// Installs a driver and gives back the one it replaces; null restores the default
// driver, which drives nothing and hears nothing, and ends a wait that nothing can end by
// ending the process with status 3.
Driver* SetDriver(Driver* driver);
Driver& CurrentDriver();

}  // namespace win
