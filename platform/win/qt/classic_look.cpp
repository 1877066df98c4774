/*
 * Sets one fixed style, palette and default font for the whole application, so widgets don't take
 * the desktop theme's. Controls outside dialogs get the bold SystemFont set on them one by one,
 * through FontFor. BaseUnitsOf measures whichever font it is given, and needs the application
 * object to exist first.
 */
#include "platform/win/qt/classic_look.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPalette>
#include <QStyleFactory>

namespace win::qt {

QFont DialogFont() {
  QFont font(QStringLiteral("DejaVu Sans"));
  // Sized in pixels, so the text keeps its height whatever the screen's DPI.
  font.setPixelSize(11);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

QFont SystemFont() {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(12);
  font.setBold(true);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

QSize BaseUnitsOf(const QFont& font) {
  const QFontMetrics metrics(font);
  const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  // Halves the width per letter pair, rounding up: 338 pixels give 13, then (13 + 1) / 2 = 7 for
  // an average of 6.5.
  const int width = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
  return QSize(width, metrics.height());
}

void ApplyClassicLook(QApplication& application) {
  application.setStyle(QStyleFactory::create(QStringLiteral("Windows")));
  QPalette palette;
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Window, colours::kButtonFace);
    palette.setColor(group, QPalette::Button, colours::kButtonFace);
    palette.setColor(group, QPalette::Base, colours::kWindow);
    palette.setColor(group, QPalette::AlternateBase, colours::kWindow);
    palette.setColor(group, QPalette::Text, colours::kWindowText);
    palette.setColor(group, QPalette::WindowText, colours::kWindowText);
    palette.setColor(group, QPalette::ButtonText, colours::kWindowText);
    palette.setColor(group, QPalette::Highlight, colours::kHighlight);
    palette.setColor(group, QPalette::HighlightedText, colours::kHighlightText);
    palette.setColor(group, QPalette::Light, colours::kWindow);
    palette.setColor(group, QPalette::Midlight, colours::kButtonFace);
    palette.setColor(group, QPalette::Mid, colours::kButtonShadow);
    palette.setColor(group, QPalette::Dark, colours::kButtonShadow);
    palette.setColor(group, QPalette::Shadow, colours::kWindowFrame);
  }
  // Must follow the loop above, which gives the Disabled group the normal text colour too; this
  // greys it.
  for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
    palette.setColor(QPalette::Disabled, role, colours::kGrayText);
  }
  application.setPalette(palette);
  application.setFont(DialogFont());
}

}  // namespace win::qt
