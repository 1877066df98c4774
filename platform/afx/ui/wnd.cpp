/*
 * Ties window handles to C++ objects and turns window messages into virtual calls. CreateWindowFor
 * leaves the object in windowBeingCreated, AfxWndProc attaches it at the first message that finds
 * no object for its window, and later messages find it through the handle map. Each message then
 * goes through the guard to WindowProc, which picks the handler; Default() or an unhandled result
 * leads on to DefWindowProc. The map, windowBeingCreated and currentMessage are shared by all
 * windows without locking, so this code counts on a single window thread.
 */
#include "platform/afx/ui/wnd.h"

#include <map>

#include "platform/afx/winapp.h"
#include "platform/win/user/commdlg.h"
#include "platform/win/user/shell.h"

namespace {

// Built at the first call, so it is ready even for an object used while other statics are still
// being initialised. The map owns neither windows nor objects.
std::map<HWND, CWnd*>& HandleMap() {
  static std::map<HWND, CWnd*> map;
  return map;
}

// The object whose window CreateEx is making: the window's first message attaches it.
CWnd* windowBeingCreated = nullptr;

// The message being handled, for Default(). Kept outside the object, which a handler
// may delete (a frame goes with its window).
const MSG* currentMessage = nullptr;

}  // namespace

CWnd::CWnd() = default;

CWnd::~CWnd() {
  if (m_hWnd && ::IsWindow(m_hWnd)) {
    // A window whose object goes away first goes with it, as the framework's does.
    const HWND window = m_hWnd;
    // Detached before the window is destroyed: AfxWndProc then finds no object for the closing
    // messages, and no handler runs on a half-destroyed one.
    Detach();
    ::DestroyWindow(window);
  }
}

CWnd* CWnd::FromHandlePermanent(HWND window) {
  const auto it = HandleMap().find(window);
  return it == HandleMap().end() ? nullptr : it->second;
}

void CWnd::Attach(HWND window) {
  m_hWnd = window;
  HandleMap()[window] = this;
}

// The map entry goes first, because m_hWnd is its key. A second call does nothing.
void CWnd::Detach() {
  if (m_hWnd) HandleMap().erase(m_hWnd);
  m_hWnd = nullptr;
}

// Turns the rectangle's edges into a position and size: {10, 20, 110, 70} becomes x 10, y 20,
// width 100, height 50. The id travels in the menu parameter, where the platform expects a child
// window's id.
BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                    UINT id, LPVOID param) {
  return CreateWindowFor(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                         rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                         reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), param);
}

BOOL CWnd::CreateWindowFor(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                           int height, HWND parent, HMENU menu, LPVOID param) {
  windowBeingCreated = this;
  const HWND window =
      ::CreateWindowEx(exStyle, className, windowName, style, x, y, width, height, parent, menu, nullptr, param);
  // AfxWndProc clears windowBeingCreated when it attaches the object, so null here means the
  // window's class already uses AfxWndProc. Still set, it means the messages went to another
  // procedure, and the window must be subclassed.
  const bool attachedAtCreation = windowBeingCreated == nullptr;
  // Cleared even when creation failed, or the next unknown window to reach AfxWndProc would be
  // attached to this object.
  windowBeingCreated = nullptr;
  if (!window) return FALSE;
  if (!attachedAtCreation) {
    // A control of the platform's own class: subclassed, so its messages pass through
    // the object first.
    m_pfnSuper = reinterpret_cast<WNDPROC>(::GetWindowLongPtr(window, GWL_WNDPROC));
    ::SetWindowLongPtr(window, GWL_WNDPROC, reinterpret_cast<LPARAM>(&AfxWndProc));
    Attach(window);
  }
  return TRUE;
}

BOOL CWnd::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, className, windowName, style, rect, parent, id);
}

BOOL CWnd::DestroyWindow() { return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE; }

BOOL CWnd::ShowWindow(int command) { return m_hWnd ? ::ShowWindow(m_hWnd, command) : FALSE; }

void CWnd::UpdateWindow() {
  if (m_hWnd) ::UpdateWindow(m_hWnd);
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  if (m_hWnd) ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

// Without a window, or when the platform call fails, the caller gets an empty rectangle rather
// than an unset one.
void CWnd::GetClientRect(RECT* rect) const {
  if (!m_hWnd || !::GetClientRect(m_hWnd, rect)) *rect = RECT{0, 0, 0, 0};
}

void CWnd::SetWindowText(LPCSTR text) {
  if (m_hWnd) ::SetWindowText(m_hWnd, text);
}

int CWnd::GetWindowTextLength() const { return m_hWnd ? ::GetWindowTextLength(m_hWnd) : 0; }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostMessage(m_hWnd, message, wParam, lParam);
}

void CWnd::DragAcceptFiles(BOOL accept) {
  if (m_hWnd) ::DragAcceptFiles(m_hWnd, accept);
}

void CWnd::WinHelp(DWORD data, UINT command) {
  if (CWinApp* app = AfxGetApp()) app->WinHelp(data, command);
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Passes on the message as it arrived, whatever the handler did with its own arguments; 0 when no
// message is being handled.
LRESULT CWnd::Default() {
  return currentMessage ? DefWindowProc(currentMessage->message, currentMessage->wParam, currentMessage->lParam) : 0;
}

// A subclassed control goes on to the procedure it had before, which keeps its class's behaviour;
// other windows get the platform's default.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return m_pfnSuper ? ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam)
                    : ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Handlers can cause further messages before they return. If OnCreate resizes the window,
  // WM_SIZE is handled inside WM_CREATE, and restoring the outer message afterwards lets a later
  // Default() in OnCreate still mean WM_CREATE.
  const MSG* const outer = currentMessage;
  const MSG current{m_hWnd, message, wParam, lParam, 0, {}};
  currentMessage = &current;
  LRESULT result = 0;
  bool handled = true;
  switch (message) {
    case WM_CREATE: result = OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam)); break;
    case WM_SIZE:
      // The client width is in the low word and the height in the high word: lParam 0x01E00280
      // gives 640 by 480.
      OnSize(static_cast<UINT>(wParam), LOWORD(static_cast<DWORD>(lParam)), HIWORD(static_cast<DWORD>(lParam)));
      break;
    case WM_COMMAND: handled = OnCommand(wParam, lParam) != FALSE; break;
    case WM_CLOSE: OnClose(); break;
    case WM_DESTROY: OnDestroy(); break;
    case WM_INITMENUPOPUP:
      OnInitMenuPopup(reinterpret_cast<HMENU>(wParam), LOWORD(static_cast<DWORD>(lParam)),
                      HIWORD(static_cast<DWORD>(lParam)));
      break;
    case WM_DROPFILES: OnDropFiles(reinterpret_cast<HDROP>(wParam)); break;
    // A registered message has its number only at run time, so it is compared here instead of
    // having a case label.
    default:
      // The Help button of a common dialog asks its owner for help: ID_HELP.
      if (message == ::RegisterWindowMessage(HELPMSGSTRING)) {
        OnCmdMsg(ID_HELP, CommandCall::Run);
      } else {
        handled = false;
      }
      break;
  }
  // Only a refused command or a message without a handler gets here; the base handlers above have
  // already called Default() themselves.
  if (!handled) result = DefWindowProc(message, wParam, lParam);
  currentMessage = outer;
  return result;
}

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Menu items and accelerators are commands; a control's notification is not.
  if (lParam != 0) return FALSE;
  // The low word is the command id. The high word, which tells a menu item from an accelerator, is
  // dropped, so both run the same command.
  return OnCmdMsg(LOWORD(static_cast<DWORD>(wParam)), CommandCall::Run);
}

void CWnd::OnClose() { Default(); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnInitMenuPopup(HMENU, UINT, BOOL) { Default(); }
void CWnd::OnDropFiles(HDROP) { Default(); }
void CWnd::PostNcDestroy() {}

LRESULT AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* wnd = CWnd::FromHandlePermanent(window);
  if (!wnd && windowBeingCreated) {
    wnd = windowBeingCreated;
    // Cleared before the message is handled, so that a handler can create child windows, each with
    // its own turn in windowBeingCreated.
    windowBeingCreated = nullptr;
    wnd->Attach(window);
  }
  if (!wnd) return ::DefWindowProc(window, message, wParam, lParam);
  LRESULT result = 0;
  // The framework's guard: an error that a handler does not handle ends the handler, is
  // shown, and the program goes on with its message loop.
  if (!AfxCallGuarded([&] { result = wnd->WindowProc(message, wParam, lParam); }) && message == WM_CREATE) result = -1;
  // WM_NCDESTROY is the window's last message. PostNcDestroy comes last because an override may
  // delete the object; nothing after it touches wnd.
  if (message == WM_NCDESTROY) {
    wnd->Detach();
    wnd->m_pfnSuper = nullptr;
    wnd->PostNcDestroy();
  }
  return result;
}

CWnd* AfxGetMainWnd() {
  CWinApp* app = AfxGetApp();
  return app ? app->m_pMainWnd : nullptr;
}
