// The wheel draws twelve spokes whose shade runs round it, one spoke further on every step.
#include "ui/ProgressWheel.h"

#include <QPainter>

namespace {

constexpr int kSpokes = 12;
// Twelve steps of 80 ms make one turn in 960 ms.
constexpr int kStepMs = 80;

}  // namespace

ProgressWheel::ProgressWheel() : Control(this) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TranslucentBackground);
  m_spin.setInterval(kStepMs);
  connect(&m_spin, &QTimer::timeout, this, [this] {
    m_step = (m_step + 1) % kSpokes;
    update();
  });
}

void ProgressWheel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal side = qMin(width(), height());
  if (side <= 0) return;
  painter.translate(width() / 2.0, height() / 2.0);
  const qreal outer = side / 2.0 - 1;
  const qreal inner = outer * 0.45;
  QPen pen(palette().color(QPalette::WindowText));
  pen.setWidthF(qMax<qreal>(1.5, side / 11.0));
  pen.setCapStyle(Qt::RoundCap);
  for (int spoke = 0; spoke < kSpokes; ++spoke) {
    // The newest spoke is darkest; the ones behind it fade.
    const int age = (m_step - spoke + kSpokes) % kSpokes;
    QColor color = pen.color();
    // Age 0 is opaque and age 11 has alpha 0.2. At step 0, spoke 0 is newest, spoke 11 has age 1
    // and spoke 1 has age 11.
    color.setAlphaF(1.0 - 0.8 * age / (kSpokes - 1));
    QPen spokePen = pen;
    spokePen.setColor(color);
    painter.setPen(spokePen);
    painter.save();
    painter.rotate(360.0 * spoke / kSpokes);
    // The round cap reaches half the pen's width beyond the line, so the end is drawn in by that
    // much. For side 22 the pen is 2 wide and the line runs from 4.5 to 9, its cap ending at 10.
    painter.drawLine(QPointF(0, -inner), QPointF(0, -outer + pen.widthF() / 2));
    painter.restore();
  }
}

void ProgressWheel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  m_spin.start();
}

void ProgressWheel::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // m_step is kept, so the wheel resumes where it stopped.
  m_spin.stop();
}
