// Placing a window over another window or a screen area.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

// The top-left corner that centres a window of the given size on the area; the halves are kept
// until the end and the result is cut toward zero (a 601-wide area at 100 centres 382 at 209).
QPoint centredOn(const QRect& area, const QSize& size);

// Where a window of the given size stands over the main window's content area: centred across
// it (halves kept, the result cut toward zero) and 55 pixels below its top, whatever its height.
// The Configuration page's dialogs open there.
QPoint placedUnderTitle(const QRect& main, const QSize& size);

// A screen of the desktop: its whole rectangle and the part that windows may use (without the
// panels a desktop keeps for itself).
struct ScreenArea {
  QRect geometry;
  QRect available;
};

// The desktop's screens, the primary one first; with a hook installed, the hook's layout instead
// (tests give a desktop of their choosing this way).
QList<ScreenArea> screenAreas();
// Installs the process-wide hook of screenAreas; an empty function removes it.
void setScreenAreasHook(std::function<QList<ScreenArea>()> hook);

// The main window's default place on the first screen: inside its free area, centred across it
// and a third of the window's own height below its top (halves and thirds cut toward zero).
QPoint defaultWindowCorner(const ScreenArea& screen, const QSize& size);

// The content rectangle the main window opens with: the saved one, unless the strip of
// stripHeight pixels above its content (where the window is grabbed and its menus are) lies
// outside the free area of every screen; then the saved size at the default place, so that the
// window and its "Set To Default Position" stay within reach.
QRect reachableMainWindowPlace(const QRect& saved, int stripHeight, const QList<ScreenArea>& screens);

// The free area of the screen that shows most of the window; the first screen's when the window
// is on none.
QRect availableAreaHolding(const QRect& window, const QList<ScreenArea>& screens);

// The rectangle moved inside the area, no further than needed; a rectangle wider or higher than
// the area keeps its left or top edge on the area's. One that fits stays where it is.
QRect keptInside(const QRect& placed, const QRect& area);

// A dialog's placed rectangle kept inside the free area of the screen that holds the window it
// opens over.
QRect keptOnScreenOf(const QRect& placed, const QRect& over);
