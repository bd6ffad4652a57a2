// Up/down arrows: two small buttons, one above the other, raising Up or Down on a press and again while held.
#pragma once

#include <QWidget>

#include "ui/Control.h"

class QTimer;

class UpDownArrows : public QWidget, public Control {
  Q_OBJECT

public:
  // The first repeat comes after kRepeatDelayMs, then one every kRepeatIntervalMs.
  static constexpr int kRepeatDelayMs = 400;
  static constexpr int kRepeatIntervalMs = 100;

  UpDownArrows();
  const char* kindName() const override { return "UpDownArrows"; }

signals:
  void Up();
  void Down();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void step();

  QTimer* m_repeat;
  int m_pressed = 0;  // 1 up, -1 down, 0 none
};
