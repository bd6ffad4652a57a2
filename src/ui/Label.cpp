// Labels show plain text only, so a caption with "<" is never read as markup.
#include "ui/Label.h"

#include <QFontMetrics>

Label::Label() : Control(this) {
  setTextFormat(Qt::PlainText);
  setFocusPolicy(Qt::NoFocus);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void Label::setText(const QString& text) {
  // Calls the base explicitly, as the method of the same name here would call itself; then the
  // font is fitted to the new caption.
  QLabel::setText(text);
  refitFont();
}

void Label::setMultiline(bool multiline) {
  setWordWrap(multiline);
  refitFont();
}

QColor Label::textColor() const { return palette().color(QPalette::WindowText); }

void Label::setTextColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, color);
  setPalette(p);
}

bool Label::captionFits(const QFont& font) const {
  if (text().isEmpty()) return true;
  const QFontMetrics metrics(font);
  if (wordWrap()) {
    // The very tall rectangle lets wrapped text run on, so its full height can be compared. The
    // width is tested as well because a single long word can't wrap and may stick out.
    const QRect needed = metrics.boundingRect(QRect(0, 0, width(), 1 << 20), Qt::TextWordWrap, text());
    return needed.width() <= width() && needed.height() <= height();
  }
  return metrics.horizontalAdvance(text()) <= width() && metrics.height() <= height();
}
