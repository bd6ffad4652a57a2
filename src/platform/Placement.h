// Placing a window over another window or a screen area.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The top-left corner that centres a window of the given size on the area; the halves are kept
// until the end and the result is cut toward zero (a 601-wide area at 100 centres 382 at 209).
QPoint centredOn(const QRect& area, const QSize& size);

// Where a window of the given size stands over the main window's content area: centred across
// it (halves kept, the result cut toward zero) and 55 pixels below its top, whatever its height.
// The Configuration page's dialogs open there.
QPoint placedUnderTitle(const QRect& main, const QSize& size);
