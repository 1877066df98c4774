// The common open and save-as dialogs, drawn as the old platform's own: the file name box
// with its list, the folders list, the file types and drives lists, OK, Cancel and Help.
#pragma once

#include "platform/win/user/window.h"

struct OPENFILENAME {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCSTR lpstrFilter;  // pairs of description and pattern, each ended by a NUL, then a NUL
  LPSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;  // 1-based; 0 takes the first
  LPSTR lpstrFile;     // in: the initial name; out: the full path chosen
  DWORD nMaxFile;
  LPSTR lpstrFileTitle;
  DWORD nMaxFileTitle;
  LPCSTR lpstrInitialDir;
  LPCSTR lpstrTitle;
  DWORD Flags;
  WORD nFileOffset;
  WORD nFileExtension;
  LPCSTR lpstrDefExt;
  LPARAM lCustData;
  void* lpfnHook;
  LPCSTR lpTemplateName;
};

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_SHOWHELP = 0x00000010;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

// CommDlgExtendedError's answers.
constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
constexpr DWORD CDERR_INITIALIZATION = 0x0002;
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;
constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;

// The message the Help button sends to the owner (RegisterWindowMessage of this name).
inline constexpr const char* HELPMSGSTRING = "commdlg_help";

// The controls of the file dialogs, by their platform numbers.
constexpr int stc1 = 0x0440;  // the current folder
constexpr int stc2 = 0x0441;  // "List Files of Type:"
constexpr int stc3 = 0x0442;  // "File Name:"
constexpr int stc4 = 0x0443;  // "Drives:"
constexpr int lst1 = 0x0460;  // the files
constexpr int lst2 = 0x0461;  // the folders
constexpr int cmb1 = 0x0470;  // the file types
constexpr int cmb2 = 0x0471;  // the drives
constexpr int edt1 = 0x0480;  // the file name
constexpr int chx1 = 0x0410;  // read only
constexpr int pshHelp = 0x040E;

// Stands for GetOpenFileName / GetSaveFileName: kept: the title, the filter and its
// index, the initial folder (the current directory when none), the default extension
// added to a name typed without one, OFN_HIDEREADONLY, OFN_OVERWRITEPROMPT, OFN_SHOWHELP,
// OFN_FILEMUSTEXIST and OFN_PATHMUSTEXIST (a save-as name must lie in an existing folder
// in any case), the full path, its file offset and extension offset and the file title
// returned; a typed folder name opens that folder and a typed pattern filters the list.
// A name typed in is a DOS name: '\' and '/' separate, a name without a drive is taken
// from the dialog's folder, a leading separator from the root of that folder's drive,
// "C:X" from C:'s current directory, each component without regard to case; the default
// extension goes onto a typed name without one. The path returned is a host path; the
// initial folder is a host path (or a DOS name from the current directory). The folder is
// shown in its DOS form in lower case, the folders list from the drive's root, the drives
// list holds the prefix's drives. Left out: hooks, custom templates and filters, the
// network button, and changing the current directory. FALSE for Cancel and for a
// failure, which CommDlgExtendedError then tells.
BOOL GetOpenFileName(OPENFILENAME* ofn);
BOOL GetSaveFileName(OPENFILENAME* ofn);
// Stands for CommDlgExtendedError: the error of the last file dialog, 0 for none.
DWORD CommDlgExtendedError();

namespace win {
// Whether a window is a save-as dialog (rather than an open dialog or any other window).
bool IsSaveFileDialog(HWND dialog);
}  // namespace win
