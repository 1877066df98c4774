// The framework's window classes: CWnd, the C++ object of a window.
#pragma once

#include "platform/afx/cmd_target.h"
#include "platform/afx/cstring.h"
#include "platform/win/user/message_queue.h"

// The framework's standard command ids.
constexpr UINT ID_HELP = 57669;
constexpr UINT ID_HELP_INDEX = 57666;
constexpr UINT ID_APP_ABOUT = 57664;
constexpr UINT ID_APP_EXIT = 57665;
constexpr UINT ID_EDIT_COPY = 57634;

// Stands for CWnd. Kept: creating a window for the object (a class registered with
// AfxWndProc, or a control subclassed after creation), the handle map, the messages the
// programs handle as virtual functions (OnCreate, OnSize, OnCommand and command routing,
// OnClose, OnDestroy, OnInitMenuPopup, OnDropFiles) standing for the message map, the
// standard help message of the common dialogs as ID_HELP, PreTranslateMessage, and the
// framework's guard around every message. Left out: message map macros, reflection,
// temporary objects for foreign windows.
class CWnd : public CCmdTarget {
 public:
  CWnd();
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;
  // The object of a window that a CWnd made or subclassed, or null.
  static CWnd* FromHandlePermanent(HWND window);

  BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                UINT id, LPVOID param = nullptr);
  BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  virtual BOOL DestroyWindow();

  BOOL ShowWindow(int command);
  void UpdateWindow();
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void GetClientRect(RECT* rect) const;
  void SetWindowText(LPCSTR text);
  int GetWindowTextLength() const;
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // Stands for CWnd::DragAcceptFiles.
  void DragAcceptFiles(BOOL accept = TRUE);
  // Stands for CWnd::WinHelp: the application's help file at a topic.
  void WinHelp(DWORD data, UINT command);

  // Messages and commands of this window before they are dispatched: TRUE when handled.
  virtual BOOL PreTranslateMessage(MSG* message);
  // The message map: a message to its handler.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  // The platform's handling of the message being handled.
  LRESULT Default();
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual int OnCreate(LPCREATESTRUCT create);
  virtual void OnSize(UINT type, int cx, int cy);
  // A command (a menu item, an accelerator) is routed to OnCmdMsg; TRUE when handled.
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual void OnClose();
  virtual void OnDestroy();
  virtual void OnInitMenuPopup(HMENU popup, UINT index, BOOL systemMenu);
  virtual void OnDropFiles(HDROP drop);
  // After the last message of the window: the object lets go of it.
  virtual void PostNcDestroy();

  void Attach(HWND window);
  void Detach();
  // CreateWindowEx for this object, the window attached from its first message on.
  BOOL CreateWindowFor(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                       int height, HWND parent, HMENU menu, LPVOID param);

 private:
  friend LRESULT AfxWndProc(HWND, UINT, WPARAM, LPARAM);
  friend struct WndAccess;
  WNDPROC m_pfnSuper = nullptr;
};

// The window procedure of the framework's windows: finds the object and calls its
// WindowProc inside the framework's guard.
LRESULT AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Stands for AfxGetMainWnd.
CWnd* AfxGetMainWnd();
