// The running program's module.
#pragma once

#include <string>

#include "platform/win/kernel/win_types.h"

namespace win {

// The host path of the running program's executable; empty when the system does not say.
std::string ModuleHostPath();

// The host path of the folder that holds it; empty when the system does not say.
std::string ModuleFolder();

}  // namespace win

// Stands for GetModuleFileName: the DOS form of the running program's path.
int GetModuleFileName(HINSTANCE instance, LPSTR buffer, int size);
