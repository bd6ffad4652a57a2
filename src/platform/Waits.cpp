// The waits run on the GUI thread only; none of them spins a core while it waits.
#include "platform/Waits.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace {

int g_busyCount = 0;

std::function<void(int)>& sleepHook() {
  static std::function<void(int)> hook;
  return hook;
}

// Whole milliseconds left, rounded up so a deadline a fraction away is still waited for.
int millisecondsLeft(const QDeadlineTimer& deadline) {
  const qint64 ns = deadline.remainingTimeNSecs();
  if (ns <= 0) return 0;
  return int((ns + 999'999) / 1'000'000);
}

}  // namespace

void runEventsFor(int ms) {
  BusyScope busy;
  if (!QCoreApplication::instance()) {
    if (ms > 0) QThread::msleep(ms);
    return;
  }
  if (ms <= 0) {
    QCoreApplication::processEvents();
    return;
  }
  const QDeadlineTimer deadline(ms, Qt::PreciseTimer);
  // The timer only wakes the blocked dispatcher at the deadline; nothing is connected to it.
  QTimer wake;
  wake.setSingleShot(true);
  wake.setTimerType(Qt::PreciseTimer);
  for (int left = ms; left > 0; left = millisecondsLeft(deadline)) {
    if (!wake.isActive()) wake.start(left);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
}

void runEventsOnce() {
  BusyScope busy;
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void sleepWithoutEvents(int ms) {
  const std::function<void(int)> hook = sleepHook();  // a copy: the hook may replace itself
  if (ms <= 0) {
    if (hook) hook(0);
    return;
  }
  if (!hook) {
    QThread::msleep(ms);
    return;
  }
  const QDeadlineTimer deadline(ms, Qt::PreciseTimer);
  for (int left = ms; left > 0; left = millisecondsLeft(deadline)) {
    hook(left);
    left = millisecondsLeft(deadline);
    if (left > 0) QThread::msleep(std::min(left, 1));
  }
}

void setSleepHook(std::function<void(int ms)> hook) { sleepHook() = std::move(hook); }

BusyScope::BusyScope() { ++g_busyCount; }

BusyScope::~BusyScope() { --g_busyCount; }

bool isBusy() { return g_busyCount > 0; }
