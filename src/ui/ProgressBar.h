// A progress bar: a maximum and a value; a value beyond the maximum shows a full bar.
#pragma once

#include <QProgressBar>

#include "ui/Control.h"

class ProgressBar : public QProgressBar, public Control {
  Q_OBJECT

public:
  ProgressBar();
  const char* kindName() const override { return "ProgressBar"; }

  // The range runs from 0 to the maximum (100 in the design).
  int barMaximum() const { return maximum(); }
  void setBarMaximum(int maximum);
  // The value as it was set, also beyond the maximum (a caller that advances it in steps
  // may pass the end); the bar shows it clamped to the range.
  int barValue() const { return m_value; }
  void setBarValue(int value);

private:
  void showValue();

  int m_value = 0;
};
