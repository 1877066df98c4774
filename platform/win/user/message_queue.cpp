/*
 * Holds the one queue that the message functions share and feeds the program's loop from it.
 * GetMessage and PeekMessage both draw through TakeMessage, which makes up WM_QUIT and WM_PAINT
 * when no posted message is left. DispatchMessage hands a message to SendMessage, which calls the
 * window procedure directly, while PostMessage and TranslateMessage only add to the queue's end.
 */
#include "platform/win/user/message_queue.h"

#include <deque>
#include <map>
#include <string>

#include "platform/win/kernel/ansi.h"
#include "platform/win/user/display_host.h"
#include "platform/win/user/driver.h"
#include "platform/win/user/help.h"
#include "platform/win/user/keyboard.h"
#include "platform/win/user/window_store.h"

namespace win {
namespace {

struct Queue {
  std::deque<MSG> messages;
  bool quitPending = false;
  int quitCode = 0;
  // A counter of posted messages, not a clock: after three posts, a made-up WM_QUIT or WM_PAINT
  // carries 3 as well.
  LONG time = 0;
  int dispatchDepth = 0;
  std::map<std::string, UINT> registered;
};

Queue& TheQueue() {
  static Queue queue;
  return queue;
}

// Takes the next message without waiting: posted ones first, then WM_QUIT, then paint.
bool TakeMessage(MSG* message, bool remove) {
  Queue& queue = TheQueue();
  // The host's events are pumped before the queue is looked at, so a message they post is found in
  // this same call.
  if (DisplayHost* host = CurrentDisplayHost()) host->PumpEvents();
  ReapHelpEngines();
  if (!queue.messages.empty()) {
    *message = queue.messages.front();
    if (remove) queue.messages.pop_front();
    return true;
  }
  // Quitting is a flag and not a queue entry, so even messages posted after PostQuitMessage come
  // before WM_QUIT.
  if (queue.quitPending) {
    if (remove) queue.quitPending = false;
    *message = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0, static_cast<DWORD>(queue.time), {}};
    return true;
  }
  if (const HWND window = NextWindowToPaint()) {
    *message = MSG{window, WM_PAINT, 0, 0, static_cast<DWORD>(queue.time), {}};
    // Nothing is taken off here, whatever remove says; BeginPaint clears the window's needsPaint.
    return true;
  }
  return false;
}

}  // namespace

int DispatchDepth() { return TheQueue().dispatchDepth; }

// The time counter and the registered names stay, so message numbers given out earlier keep their
// meaning.
void ResetMessageQueue() {
  Queue& queue = TheQueue();
  queue.messages.clear();
  queue.quitPending = false;
  queue.quitCode = 0;
  queue.dispatchDepth = 0;
}

}  // namespace win

BOOL GetMessage(MSG* message, HWND, UINT, UINT) {
  for (;;) {
    // Taking WM_QUIT clears the flag, so a nested loop that receives it must call PostQuitMessage
    // again for the outer loop to end.
    if (win::TakeMessage(message, true)) return message->message != WM_QUIT;
    // The queue is empty: the program waits for a person, and a script or a test's hook
    // acts for one. Without either, the window system is waited for.
    if (win::CurrentDriver().AtWait()) continue;
    win::DisplayHost* host = win::CurrentDisplayHost();
    if (!host || !host->WaitForEvents()) win::CurrentDriver().EndAtWaitWithNothingToWaitFor();
  }
}

BOOL PeekMessage(MSG* message, HWND, UINT, UINT, UINT remove) {
  return win::TakeMessage(message, (remove & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window == HWND_BROADCAST) {
    for (const HWND topLevel : win::TopLevelWindows()) PostMessage(topLevel, message, wParam, lParam);
    return TRUE;
  }
  // A null window passes, but DispatchMessage later drops such a message, so the loop has to
  // handle it itself.
  if (window && !IsWindow(window)) return FALSE;
  win::Queue& queue = win::TheQueue();
  queue.messages.push_back(MSG{window, message, wParam, lParam, static_cast<DWORD>(++queue.time), {}});
  return TRUE;
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window == HWND_BROADCAST) {
    for (const HWND topLevel : win::TopLevelWindows())
      if (IsWindow(topLevel)) SendMessage(topLevel, message, wParam, lParam);
    return 0;
  }
  win::Window* data = win::FindWindowData(window);
  if (!data) return 0;
  // The procedure may destroy its window, so data must not be used after this call.
  return CallWindowProc(data->proc, window, message, wParam, lParam);
}

LRESULT DispatchMessage(const MSG* message) {
  if (!message || !message->hwnd) return 0;
  win::Queue& queue = win::TheQueue();
  ++queue.dispatchDepth;
  const LRESULT result = SendMessage(message->hwnd, message->message, message->wParam, message->lParam);
  --queue.dispatchDepth;
  // A zero lParam marks a command from a menu or accelerator, since a control sends its handle
  // there. The depth is already lowered, so an outermost command reports at depth 0.
  if (message->message == WM_COMMAND && message->lParam == 0) win::CurrentDriver().CommandReturned();
  return result;
}

BOOL TranslateMessage(const MSG* message) {
  if (!message || (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN)) return FALSE;
  const win::KeyModifiers mods = win::ModifiersOfKeyLParam(message->lParam);
  const UINT key = static_cast<UINT>(message->wParam);
  int ch = -1;
  if (key >= 'A' && key <= 'Z') {
    // Ctrl wins over Shift: Ctrl+C gives 3, while C alone gives 67 + 32 = 99, 'c'.
    ch = mods.control ? static_cast<int>(key - 'A' + 1) : static_cast<int>(mods.shift ? key : key + 32);
  } else if (key >= '0' && key <= '9' && !mods.control) {
    ch = static_cast<int>(key);
  } else if (key == VK_SPACE || key == VK_RETURN || key == VK_ESCAPE || key == VK_TAB || key == VK_BACK) {
    // These key codes equal their characters, such as 13 for Enter.
    ch = static_cast<int>(key);
  }
  if (ch < 0) return FALSE;
  PostMessage(message->hwnd, mods.alt ? WM_SYSCHAR : WM_CHAR, static_cast<WPARAM>(ch), message->lParam);
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  win::Queue& queue = win::TheQueue();
  queue.quitPending = true;
  queue.quitCode = exitCode;
}

UINT RegisterWindowMessage(LPCSTR name) {
  if (!name || !*name) return 0;
  std::string key = name;
  AnsiLower(key.data());
  auto& registered = win::TheQueue().registered;
  // The map's size is the next free offset: the first name gets 0xC000, the second 0xC001. A known
  // name keeps its entry, as emplace does not overwrite.
  const auto [it, added] = registered.emplace(key, static_cast<UINT>(0xC000 + registered.size()));
  return it->second;
}
