// setup, the installer: its program-wide state and the operations its files share. Plain
// API code: every operation returns a BOOL (nonzero for success) and shows its own
// failure, and text lives in fixed, NUL-terminated buffers that nothing writes past.
#pragma once

#include <cstdio>

#include "platform/win/gdi/gdi_types.h"
#include "platform/win/user/window.h"

// The buffer size of directory paths, composed file paths, the Notepad command line and
// error texts.
constexpr int kPathBufferSize = 156;
// An accepted destination holds at most 127 characters of the edit and its backslash.
constexpr int kEditPathLimit = 128;

// The program-wide state, alive for the whole run.
extern HINSTANCE setupInstance;
extern HWND mainWindow;
extern HPALETTE backdropPalette;
extern HWND ddeServer;                         // the first window that answered the initiate
extern char destinationPath[kPathBufferSize];  // ends in a backslash once accepted
extern BOOL compactListed;                     // the install list names COMPACT.EXE
// The gauge's state: one gauge exists at a time.
extern WORD filesTotal;
extern WORD filesDone;
extern HBRUSH gaugeBrush;

// The main window and the install sequence.
int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
LRESULT MAINWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void RunInstall();
void PaintBackdrop(HWND hwnd);
BOOL SUCCESSDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
// Takes every message waiting, translates and dispatches it; returns when none is left.
void PumpMessages();
// Moves a dialog to the centre of its owner's client area.
void CenterOverOwner(HWND hDlg);

// The destination path dialog.
BOOL PATHDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
// Nonzero when path names an existing directory or one created now (the user agreeing);
// path then has a backslash appended, so its buffer needs room for one more character.
BOOL EnsureDirectory(HWND hDlg, LPSTR path);

// Copying the listed files.
BOOL InstallListedFiles(HWND gauge, LPCSTR destination, std::FILE* list, short count);
BOOL CopyListedFile(HWND gauge, LPCSTR sourceName, LPCSTR destName, LPCSTR directory, BOOL keepExisting);

// The copy progress gauge.
BOOL GAUGEDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
void PaintGauge(HWND hDlg, HBRUSH brush, WORD done, WORD total);
// What the gauge shows of `done` entries of `total`: the end point of its wedge (none for
// 0 done) and the whole percentage, truncated.
POINT GaugeEndPoint(WORD done, WORD total);
int GaugePercentage(WORD done, WORD total);

// The Program Manager group.
void CreateProgramGroup(LPCSTR destination);
