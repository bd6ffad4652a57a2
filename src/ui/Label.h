// A static text: caption, alignment, text colour, single- or multi-line.
#pragma once

#include <QLabel>

#include "ui/Control.h"

class Label : public QLabel, public Control {
  Q_OBJECT

public:
  Label();
  const char* kindName() const override { return "Label"; }

  void setText(const QString& text);
  void setMultiline(bool multiline);
  QColor textColor() const;
  void setTextColor(const QColor& color);

protected:
  bool captionFits(const QFont& font) const override;
};
