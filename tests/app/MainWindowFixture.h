// The main window as the tests see it: opened once, through its real start-up.
#pragma once

#include <QApplication>
#include <QStyleFactory>

#include "app/Window1.h"
#include "ui/FormKit.h"

namespace uitest {

inline Window1* openedMainWindow() {
  static const bool styled = (QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))), true);
  Q_UNUSED(styled);
  // Opened by its real start-up, whose sizes the tests see as the user does.
  Window1* window = Window1::instance();
  QApplication::processEvents();
  return window;
}

}  // namespace uitest
