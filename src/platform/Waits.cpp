// The waits run on the GUI thread only; none of them spins a core while it waits.
#include "platform/Waits.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <optional>

#ifdef Q_OS_LINUX
#include <QSocketNotifier>

#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>
#endif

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

#ifdef Q_OS_LINUX
// The dispatcher's own timers wake it on a whole millisecond at the soonest (its poll takes
// milliseconds, rounded up), which costs a wait of 10 ms up to a millisecond more; a timer
// descriptor wakes the same poll to the microsecond. Its expiry is read as soon as it is
// seen, so a wait nested inside an event handler does not see it ready again and again.
class PreciseWake {
public:
  explicit PreciseWake(const QDeadlineTimer& deadline)
      : m_fd(::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)) {
    if (m_fd < 0) return;
    // Relative to now, taken after the deadline was: the expiry is never before it.
    const qint64 ns = std::max<qint64>(deadline.remainingTimeNSecs(), 1);
    itimerspec when{};
    when.it_value.tv_sec = time_t(ns / 1'000'000'000);
    when.it_value.tv_nsec = long(ns % 1'000'000'000);
    if (::timerfd_settime(m_fd, 0, &when, nullptr) != 0) {
      ::close(m_fd);
      m_fd = -1;
      return;
    }
    m_notifier.emplace(qintptr(m_fd), QSocketNotifier::Read);
    QObject::connect(&*m_notifier, &QSocketNotifier::activated, [this] {
      quint64 expirations = 0;
      (void)!::read(m_fd, &expirations, sizeof expirations);
      m_notifier->setEnabled(false);
    });
  }
  ~PreciseWake() {
    m_notifier.reset();
    if (m_fd >= 0) ::close(m_fd);
  }
  PreciseWake(const PreciseWake&) = delete;
  PreciseWake& operator=(const PreciseWake&) = delete;
  // Armed and not yet expired.
  bool pending() const { return m_notifier && m_notifier->isEnabled(); }

private:
  int m_fd;
  std::optional<QSocketNotifier> m_notifier;
};
#else
class PreciseWake {
public:
  explicit PreciseWake(const QDeadlineTimer&) {}
  bool pending() const { return false; }
};
#endif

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
  // Something that only wakes the blocked dispatcher at the deadline; nothing else hangs on it.
  PreciseWake precise(deadline);
  QTimer wake;  // where there is no precise wake, or should it come before the deadline
  wake.setSingleShot(true);
  wake.setTimerType(Qt::PreciseTimer);
  while (deadline.remainingTimeNSecs() > 0) {
    if (!precise.pending() && !wake.isActive()) wake.start(millisecondsLeft(deadline));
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
