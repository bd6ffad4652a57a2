// Placing a window over another window or a screen area.
#include "platform/Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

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

namespace {

std::function<QList<ScreenArea>()>& screenAreasHook() {
  static std::function<QList<ScreenArea>()> hook;
  return hook;
}

// The interval [start, start + length) moved inside [low, low + room), no further than needed.
int keptWithin(int start, int length, int low, int room) {
  if (length >= room) return low;
  return std::clamp(start, low, low + room - length);
}

}  // namespace

QList<ScreenArea> screenAreas() {
  if (const auto& hook = screenAreasHook()) return hook();
  QList<ScreenArea> areas;
  // The list begins with the primary screen.
  for (const QScreen* screen : QGuiApplication::screens()) areas.append({screen->geometry(), screen->availableGeometry()});
  return areas;
}

void setScreenAreasHook(std::function<QList<ScreenArea>()> hook) { screenAreasHook() = std::move(hook); }

QPoint defaultWindowCorner(const ScreenArea& screen, const QSize& size) {
  // Measured from the free area's own corner: a primary screen right of or beside another one
  // does not start at 0, and a panel may take its top.
  const QRect& free = screen.available;
  return QPoint(free.left() + static_cast<int>((free.width() - size.width()) / 2.0),
                free.top() + static_cast<int>(size.height() / 3.0));
}

QRect reachableMainWindowPlace(const QRect& saved, int stripHeight, const QList<ScreenArea>& screens) {
  if (screens.isEmpty()) return saved;
  const QRect strip(saved.left(), saved.top() - std::max(stripHeight, 1), saved.width(), std::max(stripHeight, 1));
  for (const ScreenArea& screen : screens)
    if (screen.available.intersects(strip)) return saved;
  return QRect(defaultWindowCorner(screens.first(), saved.size()), saved.size());
}

QRect availableAreaHolding(const QRect& window, const QList<ScreenArea>& screens) {
  if (screens.isEmpty()) return window;
  QRect best = screens.first().available;
  qint64 bestShare = 0;
  for (const ScreenArea& screen : screens) {
    const QRect shared = screen.available.intersected(window);
    const qint64 share = qint64(shared.width()) * shared.height();
    if (share > bestShare) {
      bestShare = share;
      best = screen.available;
    }
  }
  return best;
}

QRect keptInside(const QRect& placed, const QRect& area) {
  if (area.isEmpty()) return placed;
  return QRect(keptWithin(placed.left(), placed.width(), area.left(), area.width()),
               keptWithin(placed.top(), placed.height(), area.top(), area.height()), placed.width(), placed.height());
}

QRect keptOnScreenOf(const QRect& placed, const QRect& over) {
  return keptInside(placed, availableAreaHolding(over, screenAreas()));
}
