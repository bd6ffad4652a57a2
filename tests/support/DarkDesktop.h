// A desktop's dark theme as the Fusion style sees it: dark grounds and buttons, light texts.
#pragma once

#include <QApplication>
#include <QColor>
#include <QPalette>

namespace uitest {

inline QPalette darkDesktopPalette() {
  QPalette dark = QApplication::palette();
  for (auto role : {QPalette::Window, QPalette::Button}) dark.setColor(role, QColor(0x35, 0x35, 0x35));
  dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    dark.setColor(role, QColor(0xE0, 0xE0, 0xE0));
  return dark;
}

}  // namespace uitest
