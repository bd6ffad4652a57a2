// The main window's place and size measured on its content area below the menu bar.
#include "app/Window1.h"

namespace {
int menuBarHeight(const QMainWindow& window) {
  const QWidget* bar = window.menuWidget();
  if (!bar || bar->isHidden()) return 0;
  return bar->isVisible() ? bar->height() : bar->sizeHint().height();
}
}  // namespace

QRect Window1::contentGeometry() const { return geometry().adjusted(0, menuBarHeight(*this), 0, 0); }

void Window1::setContentGeometry(const QRect& rect) { setGeometry(rect.adjusted(0, -menuBarHeight(*this), 0, 0)); }
