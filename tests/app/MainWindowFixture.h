// The main window as the tests see it: opened once, with the sizes its open handler gives every push button and label.
#pragma once

#include <QApplication>
#include <QStyleFactory>

#include "app/Window1.h"
#include "ui/FormKit.h"

namespace uitest {

// What the window's open handler does to every button and label once the link is set up.
inline void applyOpenSizing(Window1* window) {
  for (PushButton* button : window->controls().all<PushButton>()) {
    button->setHeight(25);
    button->setTextSize(12);
  }
  for (Label* label : window->controls().all<Label>()) label->setTextSize(11);
}

inline Window1* openedMainWindow() {
  static const bool styled = (QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))), true);
  Q_UNUSED(styled);
  Window1* window = Window1::instance();
  applyOpenSizing(window);
  QApplication::processEvents();
  return window;
}

}  // namespace uitest
