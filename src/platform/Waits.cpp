// The three kinds of wait over Qt's event loop.
#include "platform/Waits.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

void runEventsFor(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, int(ms - clock.elapsed()));
    if (clock.elapsed() < ms) QThread::msleep(1);
  }
}

void runEventsOnce() { QCoreApplication::processEvents(); }

void sleepWithoutEvents(int ms) { QThread::msleep(ms > 0 ? ms : 0); }
