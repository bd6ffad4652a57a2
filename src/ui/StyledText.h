// A text area for formatted text: a document with its own fonts, sizes, colours and paragraph alignment, wrapped at the area's width.
#pragma once

#include <QTextEdit>

#include "ui/Control.h"

class StyledText : public QTextEdit, public Control {
  Q_OBJECT

public:
  StyledText();
  const char* kindName() const override { return "StyledText"; }

  void setBorder(bool border);
  // A scroll bar shows while the text needs it; without it the text never scrolls that way.
  void setScrollBars(bool horizontal, bool vertical);
  void setTextColor(const QColor& color);
  void setBackColor(const QColor& color);
};
