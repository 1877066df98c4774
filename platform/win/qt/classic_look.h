// The old platform's look: Qt's classic "Windows" style, the old system colours, and a
// free font (DejaVu Sans, Debian's fonts-dejavu-core) standing in for its fonts.
#pragma once

#include <QColor>
#include <QFont>
#include <QSize>

class QApplication;

namespace win::qt {

// The system colours of the old platform's default scheme.
namespace colours {
inline const QColor kButtonFace{0xC0, 0xC0, 0xC0};
inline const QColor kButtonShadow{0x80, 0x80, 0x80};
inline const QColor kWindow{0xFF, 0xFF, 0xFF};
inline const QColor kWindowText{0, 0, 0};
inline const QColor kActiveCaption{0x00, 0x00, 0x80};
inline const QColor kInactiveCaption{0xFF, 0xFF, 0xFF};
inline const QColor kCaptionText{0xFF, 0xFF, 0xFF};
inline const QColor kInactiveCaptionText{0, 0, 0};
inline const QColor kActiveBorder{0xC0, 0xC0, 0xC0};
inline const QColor kWindowFrame{0, 0, 0};
inline const QColor kHighlight{0x00, 0x00, 0x80};
inline const QColor kHighlightText{0xFF, 0xFF, 0xFF};
inline const QColor kGrayText{0x80, 0x80, 0x80};
}  // namespace colours

// Gives the application the style, palette and default font.
void ApplyClassicLook(QApplication& application);

// The dialog font (the old "MS Sans Serif" 8 and "Helv" 8 of dialogs and message boxes)
// and the system font (bold, of captions, menus and controls outside dialogs).
QFont DialogFont();
QFont SystemFont();
// The dialog base units of a font: its average character width, from the 52 letters as
// the old platform measures it, and its height.
QSize BaseUnitsOf(const QFont& font);

}  // namespace win::qt
