// The message queue and the message loop of the program's one thread.
#pragma once

#include "platform/win/user/window.h"

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
using LPMSG = MSG*;

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

// Stands for GetMessage: the next posted message, else a pending WM_PAINT, else it waits
// for the window system (and at that wait, the driver acts: driver.h). Gives 0
// for WM_QUIT. The filters are left out: every caller passes none.
BOOL GetMessage(MSG* message, HWND window, UINT filterMin, UINT filterMax);
// Stands for PeekMessage: the same without waiting; FALSE when there is nothing.
BOOL PeekMessage(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT remove);
// Every top-level window, as the target of SendMessage and PostMessage.
inline HWND const HWND_BROADCAST = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0xFFFF));

// Stands for PostMessage: at the end of the queue. A null window is a thread message;
// HWND_BROADCAST posts it to every top-level window.
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Stands for SendMessage: the window procedure is called at once; 0 for a window that
// does not exist. HWND_BROADCAST sends it to every top-level window in turn (those that
// the earlier ones create or destroy meanwhile aside) and gives 0.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Stands for DispatchMessage: calls the window procedure of the message's window.
LRESULT DispatchMessage(const MSG* message);
// Stands for TranslateMessage: a key down of a key that types posts WM_CHAR (WM_SYSCHAR
// with Alt): letters with Shift's case or Ctrl's control code, digits, space, Enter (CR),
// Esc, Tab and Backspace.
BOOL TranslateMessage(const MSG* message);
// Stands for PostQuitMessage: GetMessage gives WM_QUIT once the queue is empty of
// everything posted before.
void PostQuitMessage(int exitCode);
// Stands for RegisterWindowMessage: a number from 0xC000 up per name, the same for the
// same name (case aside).
UINT RegisterWindowMessage(LPCSTR name);

namespace win {

// Empties the queue: between tests.
void ResetMessageQueue();
// The number of messages being dispatched, so that a command's return to the message
// loop (at depth 0) can be told to the driver.
int DispatchDepth();

}  // namespace win
