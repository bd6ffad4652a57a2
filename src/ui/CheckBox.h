// A check box: caption, value (checked or not) or tri-state state, and the Action event of every change.
#pragma once

#include <QCheckBox>

#include "ui/Control.h"

class CheckBox : public QCheckBox, public Control {
  Q_OBJECT

public:
  enum State { Unchecked = 0, Checked = 1, Indeterminate = 2 };

  CheckBox();
  const char* kindName() const override { return "CheckBox"; }

  QString text() const { return m_caption; }
  void setText(const QString& caption);

  // Setting the value or state from code raises Action when it changes, as a click does.
  bool value() const { return checkState() == Qt::Checked; }
  void setValue(bool checked);
  State state() const { return State(checkState() == Qt::PartiallyChecked ? 2 : checkState() == Qt::Checked ? 1 : 0); }
  void setState(State state);

signals:
  void Action();

protected:
  void nextCheckState() override;
  bool captionFits(const QFont& font) const override;

private:
  QString m_caption;
};
