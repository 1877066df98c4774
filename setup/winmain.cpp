// setup's entry: the main window's class and window, the backdrop's palette, the install
// sequence once, then the message loop until the window has gone.
#include "platform/win/gdi/gdi_object.h"
#include "platform/win/gdi/palette.h"
#include "platform/win/kernel/global_memory.h"
#include "platform/win/user/icon.h"
#include "platform/win/user/message_queue.h"
#include "setup/resource_ids.h"
#include "setup/setup.h"

namespace {

constexpr const char* kClassName = "vyr Setup";
constexpr int kPaletteEntries = 128;

// The backdrop's palette: 128 blues from the brightest down, each marked PC_RESERVED,
// described in a zero-filled local block for as long as CreatePalette needs it.
HPALETTE CreateBackdropPalette() {
  const HLOCAL block = LocalAlloc(LHND, sizeof(LOGPALETTE) + (kPaletteEntries - 1) * sizeof(PALETTEENTRY));
  auto* description = static_cast<LOGPALETTE*>(LocalLock(block));
  if (description == nullptr) return nullptr;
  description->palVersion = 0x300;
  description->palNumEntries = kPaletteEntries;
  PALETTEENTRY* entries = description->palPalEntry;
  for (int i = 0; i < kPaletteEntries; ++i) {
    entries[i].peRed = 0;
    entries[i].peGreen = 0;
    entries[i].peBlue = static_cast<BYTE>(255 - 2 * i);
    entries[i].peFlags = PC_RESERVED;
  }
  const HPALETTE palette = CreatePalette(description);
  LocalUnlock(block);
  LocalFree(block);
  return palette;
}

}  // namespace

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR, int nCmdShow) {
  if (hPrevInstance == nullptr) {
    WNDCLASS mainClass{};
    mainClass.style = CS_HREDRAW | CS_VREDRAW;
    mainClass.lpfnWndProc = MAINWNDPROC;
    mainClass.hInstance = hInstance;
    mainClass.hIcon = LoadIcon(hInstance, MAKEINTRESOURCE(IDI_MAIN));
    mainClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    mainClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    mainClass.lpszClassName = kClassName;
    if (!RegisterClass(&mainClass)) return 0;
  }
  setupInstance = hInstance;
  backdropPalette = CreateBackdropPalette();

  mainWindow = CreateWindow(kClassName, "vyr Setup", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, hInstance, nullptr);
  if (mainWindow == nullptr) {
    DeleteObject(backdropPalette);
    return 0;
  }
  ShowWindow(mainWindow, nCmdShow);
  UpdateWindow(mainWindow);

  RunInstall();

  MSG message;
  while (GetMessage(&message, nullptr, 0, 0)) {
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
  return static_cast<int>(message.wParam);
}
