// A radio button: the buttons of one container form a group; Action is raised when a button becomes selected.
#pragma once

#include <QRadioButton>

#include "ui/Control.h"

class RadioButton : public QRadioButton, public Control {
  Q_OBJECT

public:
  RadioButton();
  const char* kindName() const override { return "RadioButton"; }

  QString text() const { return m_caption; }
  void setText(const QString& caption);

  // On selects it (and clears the others of its group); off clears it, also the selected one,
  // so a radio button can serve as a lamp that code turns on and off.
  bool value() const { return isChecked(); }
  void setValue(bool on);

signals:
  void Action();

protected:
  bool captionFits(const QFont& font) const override;
  void focusInEvent(QFocusEvent* event) override;

private:
  QString m_caption;
};
