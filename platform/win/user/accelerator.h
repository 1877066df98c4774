// Accelerator tables: key combinations that stand for menu commands.
#pragma once

#include <span>

#include "platform/win/user/message_queue.h"

constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

namespace win {

struct AcceleratorEntry {
  BYTE flags;
  WORD key;  // a virtual key with FVIRTKEY, else a character
  WORD command;
};

struct AcceleratorResource {
  UINT id;
  std::span<const AcceleratorEntry> entries;
};

// The program's accelerator tables. A program that loads them defines it.
std::span<const AcceleratorResource> ModuleAcceleratorTable();

}  // namespace win

// Stands for LoadAccelerators: a table of the program's resources.
HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name);
// Stands for TranslateAccelerator: a key down that matches an entry becomes WM_COMMAND
// (high word 1) sent to the window. An entry whose command is an item of the window's menu
// first gets the menu's WM_INITMENU and WM_INITMENUPOPUP, and a disabled item sends no
// command, as the platform does. Gives 1 when the key was an accelerator.
int TranslateAccelerator(HWND window, HACCEL table, MSG* message);
