/*
 * Builds a window from the resources that share one id and ties it to the application's lifetime.
 * Commands try the frame's own route first, then the application, and OnInitMenuPopup asks that
 * same route which items to enable. When the window goes, PostNcDestroy ends the message loop if
 * this was the main window and deletes a frame that was fully created, so such a frame must come
 * from new.
 */
#include "platform/afx/ui/frame_wnd.h"

#include "platform/afx/winapp.h"
#include "platform/win/user/accelerator.h"
#include "platform/win/user/icon.h"
#include "platform/win/user/menu.h"
#include "platform/win/user/resource.h"

namespace {

constexpr const char* kFrameClass = "AfxFrameOrView";

}  // namespace

CFrameWnd::CFrameWnd() = default;

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, void*) {
  WNDCLASS wc{};
  wc.lpfnWndProc = AfxWndProc;
  wc.hIcon = LoadIcon(nullptr, MAKEINTRESOURCE(resourceId));
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = kFrameClass;
  WNDCLASS existing{};
  // The class is registered once; a later frame reuses it, along with the icon of the first.
  if (!GetClassInfo(nullptr, kFrameClass, &existing)) RegisterClass(&wc);
  // The title is the string of the same id, up to a line end (the rest names documents).
  CString title;
  if (const std::string_view* text = win::FindString(resourceId)) {
    // Without a line end, find gives npos and substr takes the whole text.
    title = CString(text->substr(0, text->find('\n')));
  }
  m_hAccelTable = LoadAccelerators(nullptr, MAKEINTRESOURCE(resourceId));
  const HMENU menu = LoadMenu(nullptr, MAKEINTRESOURCE(resourceId));
  m_bCreated = CreateWindowFor(0, kFrameClass, title, style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                               parent ? parent->m_hWnd : nullptr, menu, nullptr) != FALSE;
  // A created window owns its menu and destroys it; when creation fails, the menu is still ours to
  // free.
  if (!m_bCreated && menu) DestroyMenu(menu);
  return m_bCreated;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* message) {
  return m_hAccelTable && TranslateAccelerator(m_hWnd, m_hAccelTable, message);
}

BOOL CFrameWnd::OnCmdMsg(UINT id, CommandCall call) {
  if (CWnd::OnCmdMsg(id, call)) return TRUE;
  CWinApp* app = AfxGetApp();
  if (!app) return FALSE;
  if (app->OnCmdMsg(id, call)) return TRUE;
  // The application's standard commands.
  if (id == ID_APP_EXIT) {
    if (call == CommandCall::Run) app->OnAppExit();
    return TRUE;
  }
  return FALSE;
}

void CFrameWnd::OnInitMenuPopup(HMENU popup, UINT, BOOL systemMenu) {
  if (systemMenu || !m_bAutoMenuEnable) return;
  const int count = GetMenuItemCount(popup);
  for (int i = 0; i < count; ++i) {
    const UINT id = GetMenuItemID(popup, i);
    // Separators have id 0 and submenus -1; neither is a command, so their state is left alone.
    if (id == 0 || id == static_cast<UINT>(-1)) continue;
    const BOOL handled = OnCmdMsg(id, CommandCall::Query);
    EnableMenuItem(popup, static_cast<UINT>(i), MF_BYPOSITION | (handled ? MF_ENABLED : MF_GRAYED));
  }
}

void CFrameWnd::PostNcDestroy() {
  CWinApp* app = AfxGetApp();
  if (app && app->m_pMainWnd == this) {
    PostQuitMessage(0);
    app->m_pMainWnd = nullptr;
  }
  // A frame whose window never finished its creation stays for its maker to delete, so
  // that a failed LoadFrame leaves no dangling pointer behind.
  if (m_bCreated) delete this;
}
