// Whether a label's text fits its box at its font (wrapped when the label wraps): nothing clipped.
#pragma once

#include <QFontMetrics>
#include <QLabel>

inline bool captionFits(const QLabel* label) {
  const QFontMetrics metrics(label->font());
  const QRect box = label->contentsRect();
  if (!label->wordWrap()) return metrics.horizontalAdvance(label->text()) <= box.width() && metrics.height() <= box.height();
  const QRect needed = metrics.boundingRect(QRect(0, 0, box.width(), 100000), Qt::TextWordWrap, label->text());
  return needed.width() <= box.width() && needed.height() <= box.height();
}
