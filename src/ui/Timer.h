// A timer: mode 0 off, 1 fires once, 2 fires every period; each firing raises Action.
#pragma once

#include <QObject>

class QTimer;

class Timer : public QObject {
  Q_OBJECT
  Q_PROPERTY(int Mode READ mode WRITE setMode)
  Q_PROPERTY(int Period READ period WRITE setPeriod)

public:
  enum Modes { ModeOff = 0, ModeSingle = 1, ModeMultiple = 2 };

  explicit Timer(QObject* parent = nullptr);

  // Switching on starts a full period; a single firing switches the timer off before Action.
  int mode() const { return m_mode; }
  void setMode(int mode);
  // In milliseconds; a running timer starts its period again.
  int period() const { return m_period; }
  void setPeriod(int milliseconds);
  // Starts the current period again.
  void reset();
  // Whether a period is running: the timer will fire.
  bool isActive() const;

signals:
  void Action();

private:
  void fire();

  QTimer* m_timer;
  int m_mode = ModeOff;
  int m_period = 1000;
};
