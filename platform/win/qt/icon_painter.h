// Pictures of icons: the program's icon resources and the system's own icons.
#pragma once

#include <QImage>

#include "platform/win/kernel/win_types.h"

namespace win::qt {

// A 32 x 32 picture with transparency of an icon handle; a null image for none.
QImage IconImage(HICON icon);

}  // namespace win::qt
