// The resource and command ids of compact.
#pragma once

#include "platform/win/kernel/win_types.h"

constexpr UINT IDR_MAINFRAME = 2;
constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT ID_FILE_COMPACT = 32771;
constexpr UINT ID_HELP_INSTRUCTIONS = 32772;
constexpr UINT ID_FILE_DUMP = 32773;
// The log's control id in the main window.
constexpr UINT IDC_LOG = 1;
// The help topic every help command of the program opens.
constexpr DWORD kHelpContextInstructions = 25;
