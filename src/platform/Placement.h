// Placing a window over another window or a screen area.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The top-left corner that centres a window of the given size on the area; the halves are kept
// until the end and the result is cut toward zero (a 601-wide area at 100 centres 382 at 209).
QPoint centredOn(const QRect& area, const QSize& size);
