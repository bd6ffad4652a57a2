// Formatted text areas: the document's own formats are shown as they are; the area sets only the defaults.
#include "ui/StyledText.h"

StyledText::StyledText() : Control(this) { setLineWrapMode(QTextEdit::WidgetWidth); }

void StyledText::setBorder(bool border) { setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame); }

void StyledText::setScrollBars(bool horizontal, bool vertical) {
  setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void StyledText::setTextColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Text, color);
  setPalette(p);
}

void StyledText::setBackColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Base, color);
  setPalette(p);
}
