// The program-wide state of setup.
#include "setup/setup.h"

// Defines the one copy of setup's shared globals, which start out null, zero, FALSE or empty.
HINSTANCE setupInstance = nullptr;
HWND mainWindow = nullptr;
HPALETTE backdropPalette = nullptr;
HWND ddeServer = nullptr;
char destinationPath[kPathBufferSize] = "";
BOOL compactListed = FALSE;
WORD filesTotal = 0;
WORD filesDone = 0;
HBRUSH gaugeBrush = nullptr;
