// Windows, window classes and window procedures: the core of the window stand-in.
// Every window lives here, in the user layer; the display host (display_host.h) only
// shows them and reports what a person does to them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win/kernel/win_types.h"

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

// Messages.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_GETDLGCODE = 0x0087;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_INITMENU = 0x0116;
constexpr UINT WM_INITMENUPOPUP = 0x0117;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_DROPFILES = 0x0233;
constexpr UINT WM_USER = 0x0400;

// A top-level window's size as the host's window system changed it (a person dragging
// its border): DefWindowProc takes it as a move to that size, in lParam's words.
constexpr UINT WM_HOSTSIZE = 0x03F0;

constexpr WPARAM SC_SIZE = 0xF000;
constexpr WPARAM SC_MOVE = 0xF010;
constexpr WPARAM SC_MINIMIZE = 0xF020;
constexpr WPARAM SC_MAXIMIZE = 0xF030;
constexpr WPARAM SC_CLOSE = 0xF060;
constexpr WPARAM SC_KEYMENU = 0xF100;
constexpr WPARAM SC_RESTORE = 0xF120;

// WM_SIZE types.
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;

constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
constexpr DWORD WS_EX_ACCEPTFILES = 0x00000010;

constexpr LONG CW_USEDEFAULT = static_cast<LONG>(0x80000000);

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_RESTORE = 9;

// Class styles.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;

// GetWindowLong indexes.
constexpr int GWL_WNDPROC = -4;
constexpr int GWL_ID = -12;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWL_USERDATA = -21;
constexpr int DWL_MSGRESULT = 0;
constexpr int DWL_DLGPROC = 4;
constexpr int DWL_USER = 8;

// System metrics, those of the old platform at 640 x 480: the host draws the non-client
// area to exactly these.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CYMENU = 15;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr int SM_CXMAXTRACK = 59;
constexpr int SM_CYMAXTRACK = 60;

struct WNDCLASS {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};

struct CREATESTRUCT {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
};
using LPCREATESTRUCT = CREATESTRUCT*;

// Resource names: a number in a name's place.
inline LPCSTR MAKEINTRESOURCE(UINT id) { return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id)); }
inline bool IS_INTRESOURCE(LPCSTR name) { return reinterpret_cast<std::uintptr_t>(name) < 0x10000; }
inline UINT RESOURCE_ID(LPCSTR name) { return static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name)); }

// Stands for RegisterClass: a class by name (without regard to case) with its procedure,
// icon, cursor, background and extra window bytes; class extra bytes are left out. Returns
// 0 when the name is taken.
WORD RegisterClass(const WNDCLASS* wndClass);
// Stands for UnregisterClass.
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);
// Stands for GetClassInfo.
BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* wndClass);

// Stands for CreateWindowEx: sends WM_NCCREATE and WM_CREATE (a -1 from either destroys
// the window and gives null), then WM_SIZE; shows it when WS_VISIBLE is set. A menu of a
// child window is its control id. CW_USEDEFAULT places and sizes top-level windows as the
// platform's cascade does.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height, HWND parent,
                  HMENU menu, HINSTANCE instance, LPVOID param);
// Stands for DestroyWindow: children first get WM_DESTROY after their parent, and
// WM_NCDESTROY last, as the platform sends them; an owned window goes with its owner.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
// Stands for DefWindowProc: the default answers the programs rely on: the text messages,
// closing (WM_CLOSE destroys, WM_SYSCOMMAND SC_CLOSE sends WM_CLOSE), Alt+F4, the keyboard
// menu (Alt and a letter), painting that validates, and WM_HOSTSIZE.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Stands for CallWindowProc.
LRESULT CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Stands for ShowWindow: the first show of a top-level window activates it; returns
// whether it was visible before.
BOOL ShowWindow(HWND window, int command);
BOOL IsWindowVisible(HWND window);
// Stands for MoveWindow: a new window rectangle, WM_SIZE when the size changed, and a
// repaint when asked; a top-level window's size is cut to the largest tracking size
// (SM_CXMAXTRACK, SM_CYMAXTRACK: the screen with its sizing frame), as the old platform's
// default WM_GETMINMAXINFO has it. Left out: WM_GETMINMAXINFO itself.
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
// Stands for GetClientRect: (0, 0) to the client area's size.
BOOL GetClientRect(HWND window, RECT* rect);
// Stands for GetWindowRect: in screen coordinates.
BOOL GetWindowRect(HWND window, RECT* rect);
// Stands for AdjustWindowRect: the window rectangle whose client area is `rect`.
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu);
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);
int GetSystemMetrics(int index);

BOOL SetWindowText(HWND window, LPCSTR text);
int GetWindowText(HWND window, LPSTR buffer, int size);
int GetWindowTextLength(HWND window);

// Stands for EnableWindow: returns whether the window was disabled before.
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
HWND SetFocus(HWND window);
HWND GetFocus();
// Stands for GetActiveWindow: the top-level window a person works in; a window that has
// a modal dialog above it is not it.
HWND GetActiveWindow();
HWND SetActiveWindow(HWND window);
HWND GetParent(HWND window);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND window);
LONG GetWindowLong(HWND window, int index);
LONG SetWindowLong(HWND window, int index, LONG value);
// The pointer-sized slots of a window: a procedure, a program's object.
LPARAM GetWindowLongPtr(HWND window, int index);
LPARAM SetWindowLongPtr(HWND window, int index, LPARAM value);
int GetClassName(HWND window, LPSTR buffer, int size);

// Stands for InvalidateRect: the whole client area is painted at the next WM_PAINT, its
// background erased first when `erase` asks it; the rectangle is not kept apart.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
// Stands for UpdateWindow: a pending WM_PAINT is sent at once, and what the window shows is
// on screen when it returns, without the message loop's help.
BOOL UpdateWindow(HWND window);

namespace win {

// What the host and the automation read of a window.
enum class WindowKind {
  TopLevel,    // an overlapped or popup window of a program
  Dialog,      // a dialog from a template
  MessageBox,  // a message box
  FileDialog,  // a common open or save-as dialog
  Child,       // a control or a child window
};

struct WindowInfo {
  WindowKind kind;
  std::string className;  // as registered
  std::string text;
  DWORD style;
  DWORD exStyle;
  int id;
  RECT rect;    // top-level: screen coordinates; child: the parent's client coordinates
  RECT client;  // the client area within the window rectangle
  HWND parent;
  HWND owner;
  HMENU menu;
  HICON icon;  // of the window's class
  bool visible;
  bool enabled;
};

// The state of a window, or null for a handle that names none.
const WindowInfo* GetWindowInfo(HWND window);
// The children of a window in creation order (the dialog's tab order).
std::vector<HWND> ChildWindows(HWND window);
// The top-level window that holds a window (itself for a top-level window).
HWND TopLevelOf(HWND window);
// Whether a window of this kind is a dialog, message box or file dialog.
bool IsDialogKind(WindowKind kind);
// Top-level windows from the bottom up.
std::vector<HWND> TopLevelWindows();
// Marks a top-level window as the kind of dialog it is; the dialog code calls it before
// the window is shown.
void SetWindowKind(HWND window, WindowKind kind);
// Destroys every window and forgets every class: between tests that end a program in the
// middle of its run.
void ResetWindows();

}  // namespace win
