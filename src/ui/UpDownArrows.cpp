// The arrows take no keyboard focus; a press in the upper half means Up, in the lower half Down.
#include "ui/UpDownArrows.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QTimer>

// Draws two stacked buttons and turns a held left press into repeated signals. The parts share
// m_pressed: the press sets it, painting sinks the matching half, and step() reads it to choose
// the signal. A press steps once immediately, then the timer keeps stepping until the release
// stops it.
UpDownArrows::UpDownArrows() : Control(this), m_repeat(new QTimer(this)) {
  setFocusPolicy(Qt::NoFocus);
  connect(m_repeat, &QTimer::timeout, this, [this] {
    // The press starts the timer with the longer delay; the first timeout shortens it, so steps
    // come at about 0, 400, 500 and 600 ms.
    m_repeat->setInterval(kRepeatIntervalMs);
    step();
  });
}

void UpDownArrows::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int half = height() / 2;
  // The lower half takes the odd pixel: a height of 25 gives 12 and 13.
  const QRect halves[2] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
  for (int i = 0; i < 2; ++i) {
    QStyleOptionButton button;
    button.initFrom(this);
    button.rect = halves[i];
    const bool down = (i == 0 && m_pressed == 1) || (i == 1 && m_pressed == -1);
    button.state |= down ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &painter, this);
    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.rect = halves[i].adjusted(2, 2, -2, -2);
    style()->drawPrimitive(i == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &arrow, &painter,
                           this);
  }
}

void UpDownArrows::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !isEnabled()) return;
  m_pressed = event->position().y() < height() / 2 ? 1 : -1;
  update();
  step();
  m_repeat->start(kRepeatDelayMs);
}

void UpDownArrows::mouseReleaseEvent(QMouseEvent*) {
  m_repeat->stop();
  m_pressed = 0;
  update();
}

void UpDownArrows::step() {
  if (m_pressed == 1) emit Up();
  else if (m_pressed == -1) emit Down();
}
