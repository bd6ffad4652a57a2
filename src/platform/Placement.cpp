// Placing a window over another window or a screen area.
#include "platform/Placement.h"

QPoint centredOn(const QRect& area, const QSize& size) {
  const double left = area.left() + area.width() / 2.0 - size.width() / 2.0;
  const double top = area.top() + area.height() / 2.0 - size.height() / 2.0;
  return QPoint(static_cast<int>(left), static_cast<int>(top));
}

QPoint placedUnderTitle(const QRect& main, const QSize& size) {
  constexpr int kBelowTop = 55;
  const double left = main.left() + main.width() / 2.0 - size.width() / 2.0;
  return QPoint(static_cast<int>(left), main.top() + kBelowTop);
}
