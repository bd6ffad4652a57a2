// A progress wheel: an indeterminate busy indicator that spins while it is shown.
#pragma once

#include <QTimer>
#include <QWidget>

#include "ui/Control.h"

// It shows that work goes on without saying how far it is; hiding it is how a window says the
// work is done. It takes no input and no focus, and spins only while it is visible on screen.
class ProgressWheel : public QWidget, public Control {
  Q_OBJECT

public:
  ProgressWheel();
  const char* kindName() const override { return "ProgressWheel"; }

  // True while the wheel turns (it is shown in a shown window).
  bool isSpinning() const { return m_spin.isActive(); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  QTimer m_spin;
  int m_step = 0;
};
