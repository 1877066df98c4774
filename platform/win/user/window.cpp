/*
 * Keeps the windows, their classes, the stacking order, the active window and the focus in one
 * store, and carries out the window calls on it. Callers hold handles, which are looked up at each
 * call, so the handle of a destroyed window is simply not found. A change is generally written to
 * the store first, then sent to the window's procedure and reported to the display host, if there
 * is one. Procedures can call back into this code while they handle a message, which is why the
 * order of steps matters throughout.
 */
#include "platform/win/user/window.h"

#include <algorithm>
#include <cstring>

#include "platform/win/gdi/gdi_paint.h"
#include "platform/win/kernel/ansi.h"
#include "platform/win/kernel/text_copy.h"
#include "platform/win/user/display_host.h"
#include "platform/win/user/driver.h"
#include "platform/win/user/keyboard.h"
#include "platform/win/user/menu.h"
#include "platform/win/user/message_queue.h"
#include "platform/win/user/paint.h"
#include "platform/win/user/window_store.h"

namespace win {
namespace {

// Windows and classes are held through unique_ptr, so their addresses stay the same while others
// are added or removed. Windows point at their class, and callers of FindWindowData hold plain
// pointers, so both depend on this.
struct Store {
  std::map<std::uintptr_t, std::unique_ptr<Window>> windows;
  std::vector<std::unique_ptr<WindowClass>> classes;
  std::vector<HWND> topLevel;  // bottom to top
  // Counts up and is left alone by ResetWindows, so an old handle does not come to mean a newer
  // window.
  std::uintptr_t nextHandle = 0x100;
  HWND active = nullptr;
  HWND focus = nullptr;
  int cascade = 0;
};

Store& TheStore() {
  static Store store;
  return store;
}

std::uintptr_t Key(HWND window) { return reinterpret_cast<std::uintptr_t>(window); }

void NotifyHost(HWND window, WindowChange change) {
  if (DisplayHost* host = CurrentDisplayHost()) host->WindowChanged(window, change);
}

// Without a host the screen counts as 640 x 480, which makes a top-level window of default size
// 480 x 360.
SIZE Screen() {
  if (DisplayHost* host = CurrentDisplayHost()) return host->ScreenSize();
  return {640, 480};
}

// The non-client insets of a window: frame, caption and menu bar.
RECT NonClientInsets(DWORD style, DWORD exStyle, bool hasMenu) {
  LONG frame = 0;
  // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so the tests compare the whole mask:
  // WS_DLGFRAME alone gives a dialog frame, while a full caption without a sizing frame falls
  // through to the thin border.
  if (style & WS_THICKFRAME) {
    frame = GetSystemMetrics(SM_CXFRAME);
  } else if ((exStyle & WS_EX_DLGMODALFRAME) || (style & WS_CAPTION) == WS_DLGFRAME) {
    frame = GetSystemMetrics(SM_CXDLGFRAME);
  } else if (style & WS_BORDER) {
    frame = GetSystemMetrics(SM_CXBORDER);
  }
  LONG top = frame;
  // Behind a thick frame the caption overlaps it by one pixel. A sizing frame with caption has a
  // top of 4 + 20 - 1 = 23, and a menu bar adds 18 + 1 to make 42; a thin border with caption has
  // 1 + 20 = 21.
  if ((style & WS_CAPTION) == WS_CAPTION) top += GetSystemMetrics(SM_CYCAPTION) - (frame > 1 ? 1 : 0);
  if (hasMenu) top += GetSystemMetrics(SM_CYMENU) + 1;
  return {frame, top, frame, frame};
}

// Sends the client size as last stored, so UpdateClientRect must have run before. The width goes
// in the low word and the height in the high word.
void SendSize(HWND window) {
  Window* data = FindWindowData(window);
  if (!data) return;
  const RECT& c = data->info.client;
  const WPARAM type = (data->info.style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
  SendMessage(window, WM_SIZE, type,
              static_cast<LPARAM>(MAKELONG(static_cast<WORD>(c.right - c.left), static_cast<WORD>(c.bottom - c.top))));
}

// The next window to activate when `leaving` goes or is disabled: its owner, else the
// topmost visible enabled top-level window.
HWND NextActive(HWND leaving) {
  Store& store = TheStore();
  Window* data = FindWindowData(leaving);
  if (data && data->info.owner) {
    Window* owner = FindWindowData(data->info.owner);
    // An owner that is hidden, disabled or being destroyed cannot take over, and the search goes
    // on among all top-level windows.
    if (owner && owner->info.visible && owner->info.enabled && !owner->destroying) return data->info.owner;
  }
  // The list runs from bottom to top, so it is read backwards to meet the topmost window first.
  for (auto it = store.topLevel.rbegin(); it != store.topLevel.rend(); ++it) {
    Window* w = FindWindowData(*it);
    if (*it != leaving && w && w->info.visible && w->info.enabled && !w->destroying) return *it;
  }
  return nullptr;
}

void Activate(HWND window) {
  Store& store = TheStore();
  if (store.active == window) return;
  const HWND previous = store.active;
  // The new window is recorded before any message goes out, so a handler that activates the same
  // window again returns at once, and GetActiveWindow already gives the new one.
  store.active = window;
  if (previous && IsWindow(previous)) {
    SendMessage(previous, WM_ACTIVATE, 0, 0);
    NotifyHost(previous, WindowChange::Focus);
  }
  if (window) {
    // Moving the handle to the end of the list raises the window to the top of the stacking order.
    auto& top = store.topLevel;
    const auto it = std::find(top.begin(), top.end(), window);
    if (it != top.end()) {
      top.erase(it);
      top.push_back(window);
    }
    SendMessage(window, WM_ACTIVATE, 1, 0);
    Window* data = FindWindowData(window);
    // The focus moves only if it lies outside this window. It goes back to the control that last
    // had it, so closing a dialog returns the user to the same field of its owner; if that control
    // is gone, the window itself gets it.
    if (data && TopLevelOf(store.focus) != window) {
      SetFocus(data->lastFocus && IsWindow(data->lastFocus) ? data->lastFocus : window);
    }
  }
}

void DestroyTree(HWND window) {
  Window* data = FindWindowData(window);
  if (!data || data->destroying) return;
  // Set before anything is sent: a handler that destroys the same window again returns at once
  // from the check above, and `data` stays valid up to the erase at the end.
  data->destroying = true;
  CurrentDriver().WindowDestroying(window);
  Store& store = TheStore();
  // Owned windows go first, as their owner's destruction takes them along.
  for (const HWND other : std::vector<HWND>(store.topLevel)) {
    Window* o = FindWindowData(other);
    if (o && o->info.owner == window) DestroyTree(other);
  }
  if (data->info.visible) {
    data->info.visible = false;
    NotifyHost(window, WindowChange::Shown);
  }
  // Another window is activated while this one is still in the store, so this one still receives
  // its WM_ACTIVATE.
  if (store.active == window) Activate(NextActive(window));
  // Activating another window may already have moved the focus. What is left, such as when no
  // other window can be activated, is cleared without WM_KILLFOCUS.
  if (store.focus == window ||
      (store.focus && TopLevelOf(store.focus) == window && data->info.kind != WindowKind::Child)) {
    store.focus = nullptr;
  }
  SendMessage(window, WM_DESTROY, 0, 0);
  // Children go between their parent's WM_DESTROY and WM_NCDESTROY, so a WM_DESTROY handler can
  // still read its controls. The loop runs over a copy, because each child takes itself out of the
  // parent's list; the loop over owned windows copies for the same reason.
  for (const HWND child : std::vector<HWND>(data->children)) DestroyTree(child);
  SendMessage(window, WM_NCDESTROY, 0, 0);
  if (DisplayHost* host = CurrentDisplayHost()) host->WindowDestroyed(window);
  // Checked a second time, as a handler of the messages above may have set the focus back to this
  // window.
  if (store.focus == window) store.focus = nullptr;
  if (Window* parent = FindWindowData(data->info.parent)) {
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
  }
  store.topLevel.erase(std::remove(store.topLevel.begin(), store.topLevel.end(), window), store.topLevel.end());
  // Frees the Window, so this has to stay the last step: `data` is invalid afterwards.
  store.windows.erase(Key(window));
}

}  // namespace

// Gives null for a null, unknown or destroyed handle. A window in the middle of its destruction is
// still found, so code that must pass it over tests `destroying`.
Window* FindWindowData(HWND window) {
  if (!window) return nullptr;
  auto& windows = TheStore().windows;
  const auto it = windows.find(Key(window));
  return it == windows.end() ? nullptr : it->second.get();
}

const WindowClass* FindWindowClass(std::string_view name) {
  for (const auto& c : TheStore().classes) {
    if (EqualNoCase(c->name, name)) return c.get();
  }
  return nullptr;
}

void RegisterSystemClass(const char* name, WNDPROC proc, bool paintedByHost, int windowExtra) {
  // The first class of a name stays, whatever its case, so registering the same class again does
  // nothing.
  if (FindWindowClass(name)) return;
  auto c = std::make_unique<WindowClass>();
  c->name = name;
  c->proc = proc;
  c->windowExtra = windowExtra;
  c->paintedByHost = paintedByHost;
  TheStore().classes.push_back(std::move(c));
}

// Climbs through the parents until a window that is not a child. Dialogs and message boxes have
// kinds of their own, so they count as top-level even when they have an owner.
HWND TopLevelOf(HWND window) {
  Window* data = FindWindowData(window);
  while (data && data->info.kind == WindowKind::Child) {
    window = data->info.parent;
    data = FindWindowData(window);
  }
  return data ? window : nullptr;
}

HWND NextWindowToPaint() {
  // The map is ordered by handle and handles count up, so older windows come first and a parent is
  // painted before its children. The mark is not cleared here: until the window is painted, the
  // same one is returned again.
  for (const auto& [key, window] : TheStore().windows) {
    if (window->needsPaint && window->info.visible && !window->destroying) return window->handle;
  }
  return nullptr;
}

// The client rectangle is relative to the window's own top left corner. A 200 x 100 window with
// sizing frame and caption but no menu has the insets 4, 23, 4 and 4, which gives {4, 23, 196,
// 96}. A window smaller than its frame gets an empty client area, not a negative one.
void UpdateClientRect(Window& window) {
  const RECT& r = window.info.rect;
  const bool hasMenu = window.info.kind != WindowKind::Child && window.info.menu != nullptr;
  const RECT in = NonClientInsets(window.info.style, window.info.exStyle, hasMenu);
  const LONG width = std::max<LONG>(0, r.right - r.left - in.left - in.right);
  const LONG height = std::max<LONG>(0, r.bottom - r.top - in.top - in.bottom);
  window.info.client = {in.left, in.top, in.left + width, in.top + height};
}

char MnemonicOf(const std::string& text) {
  // Looks for the first single '&'. In "Save && E&xit" the double sign is skipped as a literal one
  // and the result is 'x'; a sign at the very end marks nothing, and a text without a mnemonic
  // gives 0.
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '&') {
      if (text[i + 1] != '&') return static_cast<char>(AnsiLowerChar(static_cast<BYTE>(text[i + 1])));
      ++i;
    }
  }
  return 0;
}

bool IsDialogKind(WindowKind kind) {
  return kind == WindowKind::Dialog || kind == WindowKind::MessageBox || kind == WindowKind::FileDialog;
}

// The pointer is into the store and lasts only until the window is destroyed.
const WindowInfo* GetWindowInfo(HWND window) {
  Window* data = FindWindowData(window);
  return data ? &data->info : nullptr;
}

// Returns a copy, so the caller may destroy children while going through it.
std::vector<HWND> ChildWindows(HWND window) {
  Window* data = FindWindowData(window);
  return data ? data->children : std::vector<HWND>();
}

std::vector<HWND> TopLevelWindows() { return TheStore().topLevel; }

void SetWindowKind(HWND window, WindowKind kind) {
  if (Window* data = FindWindowData(window)) data->info.kind = kind;
}

void ResetWindows() {
  Store& store = TheStore();
  // Windows are destroyed before the classes are cleared, as their procedures still run and their
  // class is still read. Owned windows that went with their owner are no longer found, and
  // DestroyTree passes over them.
  for (const HWND window : std::vector<HWND>(store.topLevel)) DestroyTree(window);
  store.windows.clear();
  store.topLevel.clear();
  store.classes.clear();
  store.active = nullptr;
  store.focus = nullptr;
  store.cascade = 0;
  ResetMessageQueue();
}

}  // namespace win

using win::FindWindowData;
using win::Window;
using win::WindowChange;

// Stands for RegisterClass: kept: the name, procedure, icon, cursor, background, extra
// window bytes and the redrawing of CS_HREDRAW and CS_VREDRAW; left out: class extra
// bytes and the other class styles' effects.
WORD RegisterClass(const WNDCLASS* wndClass) {
  if (!wndClass || !wndClass->lpszClassName || !wndClass->lpfnWndProc) return 0;
  // The control classes are registered first, so a program's class with the name of one of them is
  // refused.
  win::RegisterControlClasses();
  if (win::FindWindowClass(wndClass->lpszClassName)) return 0;
  auto c = std::make_unique<win::WindowClass>();
  c->name = wndClass->lpszClassName;
  c->style = wndClass->style;
  c->proc = wndClass->lpfnWndProc;
  c->windowExtra = wndClass->cbWndExtra;
  c->instance = wndClass->hInstance;
  c->icon = wndClass->hIcon;
  c->cursor = wndClass->hCursor;
  c->background = wndClass->hbrBackground;
  win::TheStore().classes.push_back(std::move(c));
  // The result is the number of classes, not zero after a success. Classes are looked up by name,
  // so it serves as a sign of success and not as a key.
  return static_cast<WORD>(win::TheStore().classes.size());
}

// Stands for UnregisterClass: forgets the class; windows of it keep their procedure.
BOOL UnregisterClass(LPCSTR className, HINSTANCE) {
  auto& classes = win::TheStore().classes;
  for (auto it = classes.begin(); it != classes.end(); ++it) {
    if (win::EqualNoCase((*it)->name, className ? className : "")) {
      // A class that still has a window is refused, because the window points at the class entry
      // and erasing it would leave that pointer dangling.
      for (auto& [key, window] : win::TheStore().windows) {
        if (window->windowClass == it->get()) return FALSE;
      }
      classes.erase(it);
      return TRUE;
    }
  }
  return FALSE;
}

// Stands for GetClassInfo: the fields RegisterClass keeps.
BOOL GetClassInfo(HINSTANCE, LPCSTR className, WNDCLASS* wndClass) {
  win::RegisterControlClasses();
  const win::WindowClass* c = win::FindWindowClass(className ? className : "");
  // The name handed out is the store's own string, valid only while the class stays registered.
  if (!c || !wndClass) return FALSE;
  *wndClass = WNDCLASS{c->style,  c->proc,       0,       c->windowExtra, c->instance, c->icon,
                       c->cursor, c->background, nullptr, c->name.c_str()};
  return TRUE;
}

// Puts the window in the store before sending WM_NCCREATE, WM_CREATE and WM_SIZE, in that order,
// since a procedure can do nothing with a handle that is not found. Null comes back for an unknown
// class, a child without a living parent, a refusal of either creation message, or a window that a
// handler destroyed on the way.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  win::RegisterControlClasses();
  const win::WindowClass* c = win::FindWindowClass(className ? className : "");
  if (!c) return nullptr;
  const bool child = (style & WS_CHILD) != 0;
  if (child && !FindWindowData(parent)) return nullptr;
  win::Store& store = win::TheStore();

  auto window = std::make_unique<Window>();
  const HWND handle = reinterpret_cast<HWND>(store.nextHandle++);
  window->handle = handle;
  window->windowClass = c;
  window->proc = c->proc;
  // One cell stands for two extra bytes, rounded up: a class asking for 3 or 4 bytes gets two
  // cells, reached by the offsets 0 and 2.
  window->extra.assign(static_cast<size_t>((c->windowExtra + 1) / 2), 0);
  win::WindowInfo& info = window->info;
  info.kind = child ? win::WindowKind::Child : win::WindowKind::TopLevel;
  info.className = c->name;
  info.text = windowName ? windowName : "";
  // Visibility is kept in `visible` alone; GetWindowLongPtr puts the style bit back when asked.
  info.style = style & ~WS_VISIBLE;
  info.exStyle = exStyle;
  // For a child the menu argument carries the control's id; otherwise it is a real menu.
  info.id = child ? static_cast<int>(reinterpret_cast<std::uintptr_t>(menu)) : 0;
  info.parent = child ? parent : nullptr;
  // If a control is given as the parent of a top-level window, the owner becomes the top-level
  // window around it.
  info.owner = child ? nullptr : win::TopLevelOf(parent);
  info.menu = child ? nullptr : menu;
  info.icon = c->icon;
  info.visible = false;
  info.enabled = (style & WS_DISABLED) == 0;
  if (!child && x == CW_USEDEFAULT) {
    // Default positions step down and right by 22 pixels, from 0 to 154, and the ninth window
    // starts at 0 again. The given y is ignored.
    const LONG step = 22 * (store.cascade++ % 8);
    x = step;
    y = step;
  }
  if (!child && width == CW_USEDEFAULT) {
    const SIZE screen = win::Screen();
    width = screen.cx * 3 / 4;
    height = screen.cy * 3 / 4;
  }
  // Only a child can still have default values here, and it gets zeros.
  if (x == CW_USEDEFAULT) x = y = 0;
  if (width == CW_USEDEFAULT) width = height = 0;
  info.rect = {x, y, x + width, y + height};
  win::UpdateClientRect(*window);

  store.windows.emplace(win::Key(handle), std::move(window));
  if (child) {
    FindWindowData(parent)->children.push_back(handle);
  } else {
    // A new window starts at the bottom of the order; Activate raises it when it is shown.
    store.topLevel.insert(store.topLevel.begin(), handle);
  }
  // The position and size are the resolved ones, while the style is as passed and still has
  // WS_VISIBLE.
  CREATESTRUCT cs{param,      instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
                  windowName, className, exStyle};
  const bool made = SendMessage(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) != 0;
  // The host makes its widget once the window has its state, before WM_CREATE makes the
  // window's children.
  if (made && IsWindow(handle)) {
    if (win::DisplayHost* host = win::CurrentDisplayHost()) host->WindowCreated(handle);
  }
  // Either refusal destroys the window through the usual path, so the procedure also sees
  // WM_DESTROY and WM_NCDESTROY.
  if (!made || SendMessage(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  if (!IsWindow(handle)) return nullptr;
  win::SendSize(handle);
  // Shown last, so the procedure has created its children and knows its size before WM_SHOWWINDOW.
  if (style & WS_VISIBLE) ShowWindow(handle, SW_SHOW);
  return IsWindow(handle) ? handle : nullptr;
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height, HWND parent,
                  HMENU menu, HINSTANCE instance, LPVOID param) {
  return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu, instance, param);
}

BOOL DestroyWindow(HWND window) {
  if (!FindWindowData(window)) return FALSE;
  win::DestroyTree(window);
  return TRUE;
}

BOOL IsWindow(HWND window) { return FindWindowData(window) != nullptr; }

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* data = FindWindowData(window);
  if (!data) return 0;
  switch (message) {
    case WM_NCCREATE: return TRUE;
    case WM_SETTEXT:
      // SetWindowText and GetWindowText reach the text through these messages, so a procedure that
      // answers them itself can keep its text elsewhere.
      data->info.text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      win::NotifyHost(window, WindowChange::Text);
      return TRUE;
    case WM_GETTEXT:
      return static_cast<LRESULT>(
          win::CopyToBuffer(data->info.text, reinterpret_cast<LPSTR>(lParam), static_cast<size_t>(wParam)));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(data->info.text.size());
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_SYSCOMMAND:
      // The low four bits of a system command are reserved for the system, so they are masked off
      // before comparing.
      if ((wParam & 0xFFF0) == SC_CLOSE) {
        SendMessage(window, WM_CLOSE, 0, 0);
      } else if ((wParam & 0xFFF0) == SC_KEYMENU) {
        win::OpenMenuByMnemonic(window, static_cast<char>(lParam));
      }
      return 0;
    case WM_SYSKEYDOWN:
      if (wParam == VK_F4 && (lParam & KF_ALTDOWN_LPARAM)) {
        // Posted to the top-level window, so Alt+F4 pressed in a control closes the window around
        // it.
        PostMessage(win::TopLevelOf(window), WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      return 0;
    case WM_SYSCHAR:
      // Alt with a letter climbs from the control to the top-level window. There it is posted as
      // SC_KEYMENU with the letter in lParam, and the WM_SYSCOMMAND case above opens the menu.
      if (data->info.kind == win::WindowKind::Child) return SendMessage(data->info.parent, message, wParam, lParam);
      if (data->info.menu) PostMessage(window, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
      return 0;
    case WM_PAINT: {
      // Painting nothing still erases what is marked for erasing, and validates.
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND: {
      // The class background: a brush, or a system colour as its index plus one.
      HBRUSH background = data->windowClass->background;
      if (!background) return 0;
      RECT client;
      GetClientRect(window, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, background);
      return 1;
    }
    case WM_HOSTSIZE: {
      const RECT& r = data->info.rect;
      // The new size comes packed as width in the low word and height in the high word; the
      // position stays.
      MoveWindow(window, r.left, r.top, LOWORD(static_cast<DWORD>(lParam)), HIWORD(static_cast<DWORD>(lParam)), TRUE);
      return 0;
    }
    default: return 0;
  }
}

LRESULT CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(window, message, wParam, lParam) : DefWindowProc(window, message, wParam, lParam);
}

// Stands for ShowWindow: kept: hiding and showing, activation of a top-level window on
// its first show, the maximised and minimised states as styles; left out: animation and
// the iconic window.
BOOL ShowWindow(HWND window, int command) {
  Window* data = FindWindowData(window);
  if (!data) return FALSE;
  const bool wasVisible = data->info.visible;
  const bool show = command != SW_HIDE;
  if (command == SW_SHOWMAXIMIZED && !(data->info.style & WS_MAXIMIZE)) {
    const SIZE screen = win::Screen();
    // The style is set before the move, because SendSize reads it to report SIZE_MAXIMIZED.
    data->info.style |= WS_MAXIMIZE;
    MoveWindow(window, 0, 0, screen.cx, screen.cy, TRUE);
  }
  if (show != wasVisible) {
    data->info.visible = show;
    SendMessage(window, WM_SHOWWINDOW, show, 0);
    // Windows that the host paints are never marked, so they get no WM_PAINT from
    // NextWindowToPaint.
    if (show) data->needsPaint = data->needsErase = !data->windowClass->paintedByHost;
    win::NotifyHost(window, WindowChange::Shown);
  }
  const bool firstShow = show && !data->shownBefore;
  if (show) data->shownBefore = true;
  if (data->info.kind != win::WindowKind::Child) {
    if (show && data->info.enabled) {
      win::Activate(window);
    } else if (!show && win::TheStore().active == window) {
      win::Activate(win::NextActive(window));
    }
    // Reported once in a window's life and after its activation; hiding and showing it again does
    // not repeat it.
    if (firstShow) win::CurrentDriver().WindowFirstShown(window);
  }
  // As with the Windows call, the result tells whether the window was visible before, not whether
  // the call worked.
  return wasVisible;
}

BOOL IsWindowVisible(HWND window) {
  const win::WindowInfo* info = win::GetWindowInfo(window);
  return info && info->visible;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  Window* data = FindWindowData(window);
  if (!data) return FALSE;
  // A top-level window is never larger than what the display can show, as the old
  // platform's largest tracking size has it: a window's backing images cost its area.
  if (data->info.kind != win::WindowKind::Child) {
    // On a 640 x 480 screen the limit is 648 x 488, as the sizing frame of 4 is added on both
    // sides.
    width = std::min(width, GetSystemMetrics(SM_CXMAXTRACK));
    height = std::min(height, GetSystemMetrics(SM_CYMAXTRACK));
  }
  const RECT old = data->info.rect;
  data->info.rect = {x, y, x + std::max(0, width), y + std::max(0, height)};
  // The client rectangle has to follow the new size before the host and WM_SIZE are told, as
  // SendSize reads it.
  win::UpdateClientRect(*data);
  win::NotifyHost(window, WindowChange::Geometry);
  const bool widthChanged = old.right - old.left != width, heightChanged = old.bottom - old.top != height;
  if (widthChanged || heightChanged) win::SendSize(window);
  // A class of CS_HREDRAW or CS_VREDRAW has the whole window redrawn when its width or
  // height changes.
  const UINT classStyle = data->windowClass->style;
  const bool redraw = (widthChanged && (classStyle & CS_HREDRAW)) || (heightChanged && (classStyle & CS_VREDRAW));
  if (repaint || redraw) InvalidateRect(window, nullptr, TRUE);
  return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect) {
  const win::WindowInfo* info = win::GetWindowInfo(window);
  if (!info || !rect) return FALSE;
  *rect = {0, 0, info->client.right - info->client.left, info->client.bottom - info->client.top};
  return TRUE;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
  const win::WindowInfo* info = win::GetWindowInfo(window);
  if (!info || !rect) return FALSE;
  *rect = info->rect;
  // A child's rectangle is relative to its parent's client area, so each step adds the parent's
  // position and client offset. A child at 10, 10 in a top-level window at 100, 50 with the client
  // offset 4, 23 lies at 114, 83 on the screen. A top-level window has no parent here and keeps
  // its rectangle.
  for (HWND parent = info->parent; parent;) {
    const win::WindowInfo* p = win::GetWindowInfo(parent);
    const LONG dx = p->rect.left + p->client.left;
    const LONG dy = p->rect.top + p->client.top;
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
    parent = p->parent;
  }
  return TRUE;
}

BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }

BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) {
  if (!rect) return FALSE;
  // The reverse of UpdateClientRect: {0, 0, 192, 73} with sizing frame and caption grows to {-4,
  // -23, 196, 77}, a window of 200 x 100.
  const RECT in = win::NonClientInsets(style, exStyle, menu != FALSE);
  rect->left -= in.left;
  rect->top -= in.top;
  rect->right += in.right;
  rect->bottom += in.bottom;
  return TRUE;
}

// Stands for GetSystemMetrics: the metrics of the old platform's standard display driver
// at 640 x 480 for the frame parts; the screen as the host has it.
int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN: return win::Screen().cx;
    case SM_CYSCREEN: return win::Screen().cy;
    case SM_CYCAPTION: return 20;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 4;
    case SM_CXICON:
    case SM_CYICON: return 32;
    case SM_CYMENU: return 18;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    // The largest window: the screen with a sizing frame round it.
    case SM_CXMAXTRACK: return win::Screen().cx + 2 * GetSystemMetrics(SM_CXFRAME);
    case SM_CYMAXTRACK: return win::Screen().cy + 2 * GetSystemMetrics(SM_CYFRAME);
    default: return 0;
  }
}

BOOL SetWindowText(HWND window, LPCSTR text) {
  return SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) != 0;
}

int GetWindowText(HWND window, LPSTR buffer, int size) {
  // A negative size would turn into a huge one when cast to WPARAM, so it is refused here.
  if (!buffer || size <= 0) return 0;
  return static_cast<int>(SendMessage(window, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND window) { return static_cast<int>(SendMessage(window, WM_GETTEXTLENGTH, 0, 0)); }

BOOL EnableWindow(HWND window, BOOL enable) {
  Window* data = FindWindowData(window);
  if (!data) return FALSE;
  const bool wasDisabled = !data->info.enabled;
  // Messages go out only on a real change; enabling an enabled window does nothing.
  if (data->info.enabled != (enable != FALSE)) {
    data->info.enabled = enable != FALSE;
    if (enable) {
      data->info.style &= ~WS_DISABLED;
    } else {
      data->info.style |= WS_DISABLED;
    }
    SendMessage(window, WM_ENABLE, enable, 0);
    win::NotifyHost(window, WindowChange::Enabled);
    // A disabled window cannot stay active, so its owner or the topmost usable window takes over.
    if (!enable && win::TheStore().active == window) win::Activate(win::NextActive(window));
    if (!enable && win::TheStore().focus == window) win::TheStore().focus = nullptr;
  }
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND window) {
  const win::WindowInfo* info = win::GetWindowInfo(window);
  return info && info->enabled;
}

// Stands for SetFocus: kept: WM_KILLFOCUS and WM_SETFOCUS, the focus remembered per
// top-level window; left out: refusing the focus to a disabled window's children.
HWND SetFocus(HWND window) {
  win::Store& store = win::TheStore();
  const HWND previous = store.focus;
  if (window == previous) return previous;
  // An unknown window leaves the focus where it is and gives null.
  if (window && !FindWindowData(window)) return nullptr;
  // Recorded before the messages, so GetFocus already gives the new window during WM_KILLFOCUS.
  store.focus = window;
  if (previous && IsWindow(previous)) SendMessage(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  if (window) {
    // Activate reads this to give the focus back when the top-level window becomes active again.
    if (Window* top = FindWindowData(win::TopLevelOf(window))) top->lastFocus = window;
    SendMessage(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    win::NotifyHost(window, WindowChange::Focus);
  }
  return previous;
}

HWND GetFocus() { return win::TheStore().focus; }

HWND GetActiveWindow() { return win::TheStore().active; }

HWND SetActiveWindow(HWND window) {
  const HWND previous = win::TheStore().active;
  // A child activates its top-level window; an unknown handle changes nothing.
  if (FindWindowData(window)) win::Activate(win::TopLevelOf(window));
  return previous;
}

HWND GetParent(HWND window) {
  const win::WindowInfo* info = win::GetWindowInfo(window);
  if (!info) return nullptr;
  // A top-level window gives its owner, so a climb through GetParent can leave the window it
  // started in.
  return info->kind == win::WindowKind::Child ? info->parent : info->owner;
}

HWND GetDlgItem(HWND dialog, int id) {
  Window* data = FindWindowData(dialog);
  if (!data) return nullptr;
  // Looks at direct children only, in the order of their creation; of several with the same id the
  // first is given.
  for (const HWND child : data->children) {
    if (win::GetWindowInfo(child)->id == id) return child;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND window) {
  const win::WindowInfo* info = win::GetWindowInfo(window);
  return info ? info->id : 0;
}

LPARAM GetWindowLongPtr(HWND window, int index) {
  Window* data = FindWindowData(window);
  if (!data) return 0;
  switch (index) {
    case GWL_WNDPROC: return reinterpret_cast<LPARAM>(data->proc);
    case GWL_ID: return data->info.id;
    case GWL_STYLE: return static_cast<LPARAM>(data->info.style | (data->info.visible ? WS_VISIBLE : 0));
    case GWL_EXSTYLE: return static_cast<LPARAM>(data->info.exStyle);
    case GWL_USERDATA: return data->userData;
    default:
      // The index is a byte offset and each cell covers two bytes: offset 2 is cell 1. Offsets
      // past the end read as 0.
      if (index >= 0 && static_cast<size_t>(index / 2) < data->extra.size())
        return data->extra[static_cast<size_t>(index / 2)];
      return 0;
  }
}

LPARAM SetWindowLongPtr(HWND window, int index, LPARAM value) {
  Window* data = FindWindowData(window);
  if (!data) return 0;
  // Read before the change, as callers get the old value back, for instance to chain to the former
  // procedure with CallWindowProc.
  const LPARAM previous = GetWindowLongPtr(window, index);
  switch (index) {
    case GWL_WNDPROC: data->proc = reinterpret_cast<WNDPROC>(value); break;
    case GWL_ID: data->info.id = static_cast<int>(value); break;
    // The visible bit is dropped, so setting it here does not show the window; ShowWindow does
    // that.
    case GWL_STYLE: data->info.style = static_cast<DWORD>(value) & ~WS_VISIBLE; break;
    case GWL_EXSTYLE: data->info.exStyle = static_cast<DWORD>(value); break;
    case GWL_USERDATA: data->userData = value; break;
    default:
      if (index >= 0 && static_cast<size_t>(index / 2) < data->extra.size())
        data->extra[static_cast<size_t>(index / 2)] = value;
      break;
  }
  return previous;
}

// Where LONG is narrower than LPARAM a pointer does not survive this call, so pointers go through
// GetWindowLongPtr.
LONG GetWindowLong(HWND window, int index) { return static_cast<LONG>(GetWindowLongPtr(window, index)); }

LONG SetWindowLong(HWND window, int index, LONG value) {
  return static_cast<LONG>(SetWindowLongPtr(window, index, value));
}

int GetClassName(HWND window, LPSTR buffer, int size) {
  const win::WindowInfo* info = win::GetWindowInfo(window);
  if (!info || !buffer || size <= 0) return 0;
  return static_cast<int>(win::CopyToBuffer(info->className, buffer, static_cast<size_t>(size)));
}

BOOL InvalidateRect(HWND window, const RECT*, BOOL erase) {
  Window* data = FindWindowData(window);
  if (!data) return FALSE;
  if (!data->windowClass->paintedByHost) {
    data->needsPaint = true;
    // A request to erase is kept until the painting, even if a later call does not ask for it. The
    // rectangle is not used: the whole window is marked.
    data->needsErase = data->needsErase || erase;
  }
  return TRUE;
}

BOOL UpdateWindow(HWND window) {
  Window* data = FindWindowData(window);
  if (!data) return FALSE;
  // Sends WM_PAINT at once instead of waiting for the window's turn in NextWindowToPaint; a hidden
  // window keeps its mark for later.
  if (data->needsPaint && data->info.visible) SendMessage(window, WM_PAINT, 0, 0);
  if (win::DisplayHost* host = win::CurrentDisplayHost()) host->Repaint(window);
  return TRUE;
}
