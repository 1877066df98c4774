// Dialogs from templates in dialog units: modal with their own loop, or modeless; the
// dialog manager's keyboard (Enter for the default button, Esc for IDCANCEL, Tab order,
// mnemonics).
#pragma once

#include <span>

#include "platform/win/user/message_queue.h"

using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);

constexpr DWORD DS_ABSALIGN = 0x01;
constexpr DWORD DS_SYSMODAL = 0x02;
constexpr DWORD DS_SETFONT = 0x40;
constexpr DWORD DS_MODALFRAME = 0x80;
constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
constexpr WORD DC_HASDEFID = 0x534B;
constexpr UINT WM_NEXTDLGCTL = 0x0028;

namespace win {

// A control of a dialog template. Every control is a visible child; a static control of
// SS_ICON names its icon resource as "#2".
struct DialogItemTemplate {
  const char* className;
  const char* text;
  int id;
  DWORD style;
  int x, y, cx, cy;
};

struct DialogTemplate {
  DWORD style;
  int x, y, cx, cy;
  const char* caption;
  const char* fontName;  // with DS_SETFONT; the host's dialog font stands for every face
  int pointSize;
  std::span<const DialogItemTemplate> items;
};

struct DialogResource {
  UINT id;
  DialogTemplate dialog;
};

// The program's dialog templates. A program that loads dialogs defines it.
std::span<const DialogResource> ModuleDialogTable();

// A dialog's window made by code rather than a template (message boxes, the file
// dialogs): a dialog-class window of the given kind and client size in pixels, owned by
// `owner` and centred over it; hidden until the caller shows it.
HWND CreateDialogWindow(HWND owner, const char* caption, DWORD style, SIZE client, WindowKind kind, DLGPROC proc,
                        LPARAM param);
// Runs a dialog's own loop while it is shown, with its owner disabled, and gives the
// result EndDialog set. The answer is journalled for dialogs and message boxes.
int RunModalLoop(HWND dialog);
// The template id a dialog was made from (0 when none).
int DialogTemplateId(HWND dialog);

}  // namespace win

// Stands for DialogBox / DialogBoxParam: a modal dialog from the program's dialog
// resources; -1 when the template does not exist or the dialog cannot be made.
int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
// Stands for CreateDialogParam: a modeless dialog, shown when its template has WS_VISIBLE.
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
HWND CreateDialogIndirectParam(HINSTANCE instance, const win::DialogTemplate* dialog, HWND owner, DLGPROC proc,
                               LPARAM param);
// Stands for EndDialog: the modal loop ends with `result` once the current message is
// handled.
BOOL EndDialog(HWND dialog, int result);
// Stands for IsDialogMessage: the dialog manager's keyboard; every other message of the
// dialog's windows is translated and dispatched. TRUE when the message was the dialog's.
BOOL IsDialogMessage(HWND dialog, MSG* message);
// Stands for DefDlgProc: the dialog class's procedure around the program's dialog
// procedure: WM_CLOSE becomes IDCANCEL, DM_GETDEFID and DM_SETDEFID.
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text);
UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size);
// Stands for GetDialogBaseUnits: the dialog font's average character width in the low
// word and its height in the high word.
LONG GetDialogBaseUnits();
// Stands for GetNextDlgTabItem: the next (or previous) visible, enabled WS_TABSTOP control.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
