// The bar keeps the value it was given and shows it within its range.
#include "ui/ProgressBar.h"

#include <algorithm>

ProgressBar::ProgressBar() : Control(this) {
  setRange(0, 100);
  setTextVisible(false);
  setFocusPolicy(Qt::NoFocus);
  showValue();
}

void ProgressBar::setBarMaximum(int maximum) {
  setRange(0, std::max(maximum, 0));
  showValue();
}

void ProgressBar::setBarValue(int value) {
  m_value = value;
  showValue();
}

void ProgressBar::showValue() { setValue(std::clamp(m_value, 0, maximum())); }
