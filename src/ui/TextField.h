// A one-line text field: text, cue text, border, alignment, colours, and the TextChange, GotFocus, LostFocus and KeyDown events.
#pragma once

#include <QLineEdit>

#include "ui/Control.h"

class TextField : public QLineEdit, public Control {
  Q_OBJECT

public:
  TextField();
  const char* kindName() const override { return "TextField"; }

  // Alignment codes of the layout tables: 0 default (left), 1 left, 2 centre, 3 right.
  void setAlignmentCode(int code);
  void setBorder(bool border) { setFrame(border); }
  void setCueText(const QString& cue) { setPlaceholderText(cue); }
  void setTextColor(const QColor& color);
  void setBackColor(const QColor& color);

  // The selection, counted in characters from 0; setting the start empties the selection.
  int selStart() const;
  void setSelStart(int start);
  int selLength() const;
  void setSelLength(int length);
  QString selText() const { return selectedText(); }

signals:
  void TextChange();
  void GotFocus();
  void LostFocus();

protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

namespace ui {
Qt::Alignment fieldAlignment(int code);
}
