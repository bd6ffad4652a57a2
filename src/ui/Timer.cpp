// The timer on QTimer; the mode decides whether it repeats.
#include "ui/Timer.h"

#include <QTimer>

// Wraps a QTimer so that mode changes, and period changes while it runs, go through reset(), which
// restarts it only when switched on.
Timer::Timer(QObject* parent) : QObject(parent), m_timer(new QTimer(this)) {
  m_timer->setTimerType(Qt::PreciseTimer);
  connect(m_timer, &QTimer::timeout, this, &Timer::fire);
}

void Timer::setMode(int mode) {
  m_mode = (mode == ModeSingle || mode == ModeMultiple) ? mode : ModeOff;
  reset();
}

void Timer::setPeriod(int milliseconds) {
  m_period = qMax(0, milliseconds);
  if (m_timer->isActive()) reset();
}

void Timer::reset() {
  m_timer->stop();
  if (m_mode == ModeOff) return;
  m_timer->setSingleShot(m_mode == ModeSingle);
  m_timer->start(m_period);
}

bool Timer::isActive() const { return m_timer->isActive(); }

void Timer::fire() {
  // Cleared before the signal, so a mode set by an Action slot is not overwritten.
  if (m_mode == ModeSingle) m_mode = ModeOff;
  emit Action();
}
