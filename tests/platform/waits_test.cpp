// The three waits, the tick counter and the busy marker.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QThread>
#include <QTimer>

#include <time.h>

#include <vector>

#include "platform/Ticks.h"
#include "platform/Waits.h"

namespace {

// Counts the events it receives and, when asked, posts itself another one each time.
class EventCounter : public QObject {
public:
  static constexpr QEvent::Type kType = QEvent::User;
  int count = 0;
  bool repost = false;

  void post() { QCoreApplication::postEvent(this, new QEvent(kType)); }

  bool event(QEvent* e) override {
    if (e->type() != kType) return QObject::event(e);
    ++count;
    if (repost) post();
    return true;
  }
};


double threadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

class Waits : public ::testing::Test {
protected:
  void TearDown() override {
    setSleepHook({});
    QCoreApplication::removePostedEvents(nullptr);
  }
};

TEST_F(Waits, RunEventsForTakesItsTimeAndRunsEventsMeanwhile) {
  EventCounter counter;
  counter.post();
  bool timerFired = false;
  QTimer::singleShot(30, [&] { timerFired = true; });

  QElapsedTimer clock;
  clock.start();
  runEventsFor(200);
  // How little processor the wait takes while nothing is pending is bench/waits_cpu's to measure.
  EXPECT_GE(clock.elapsed(), 200) << "an empty queue must not end the wait early";
  EXPECT_EQ(counter.count, 1);
  EXPECT_TRUE(timerFired);
}

TEST_F(Waits, RunEventsForNeverEndsBeforeItsTimeEvenByAFraction) {
  for (int ms : {1, 5, 10}) {
    for (int i = 0; i < 5; ++i) {
      QElapsedTimer clock;
      clock.start();
      runEventsFor(ms);
      EXPECT_GE(clock.nsecsElapsed(), qint64(ms) * 1'000'000) << ms << " ms";
    }
  }
}

TEST_F(Waits, AWaitInsideAnEventOfAnotherWaitSleepsPastTheOuterDeadline) {
  // The outer wait's deadline passes while the inner one runs: what wakes the outer one must
  // not keep waking the inner one.
  QElapsedTimer clock;
  double innerCpuMs = -1;
  qint64 innerNs = 0;
  QTimer::singleShot(0, [&] {
    QElapsedTimer inner;
    inner.start();
    const double before = threadCpuMs();
    runEventsFor(150);
    innerCpuMs = threadCpuMs() - before;
    innerNs = inner.nsecsElapsed();
  });
  clock.start();
  runEventsFor(5);
  ASSERT_GE(innerCpuMs, 0) << "the inner wait ran";
  EXPECT_GE(innerNs, 150'000'000);
  EXPECT_GE(clock.nsecsElapsed(), 150'000'000) << "the outer wait ends after the inner one";
  EXPECT_LT(innerCpuMs, 40) << "the inner wait spun";
}

TEST_F(Waits, RunEventsOnceRunsPendingEventsOnceAndRunEventsForKeepsRunningThem) {
  EventCounter counter;
  counter.repost = true;
  counter.post();

  runEventsOnce();
  EXPECT_EQ(counter.count, 1) << "an event posted while running waits for the next pass";

  runEventsFor(30);
  EXPECT_GT(counter.count, 2);
  counter.repost = false;
}

TEST_F(Waits, WaitsThatRunEventsMarkTheProgramBusy) {
  EXPECT_FALSE(isBusy());
  bool busyInsideFor = false, busyInsideOnce = false;
  QTimer::singleShot(0, [&] { busyInsideFor = isBusy(); });
  runEventsFor(20);
  QTimer::singleShot(0, [&] { busyInsideOnce = isBusy(); });
  for (int i = 0; i < 50 && !busyInsideOnce; ++i) runEventsOnce();
  EXPECT_TRUE(busyInsideFor);
  EXPECT_TRUE(busyInsideOnce);
  EXPECT_FALSE(isBusy());

  {
    BusyScope outer;
    {
      BusyScope inner;
      EXPECT_TRUE(isBusy());
    }
    EXPECT_TRUE(isBusy()) << "the outer operation is still running";
  }
  EXPECT_FALSE(isBusy());
}

TEST_F(Waits, SleepWithoutEventsRunsNoEventsAndCallsTheHookUntilTheTimeHasPassed) {
  EventCounter counter;
  counter.post();
  bool timerFired = false;
  QTimer::singleShot(0, [&] { timerFired = true; });

  QElapsedTimer clock;
  clock.start();
  sleepWithoutEvents(40);
  EXPECT_GE(clock.elapsed(), 40);
  EXPECT_EQ(counter.count, 0);

  // A hook that returns at once is called again with what is left, until the time is up.
  std::vector<int> calls;
  setSleepHook([&](int ms) { calls.push_back(ms); });
  clock.restart();
  sleepWithoutEvents(30);
  EXPECT_GE(clock.elapsed(), 30);
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls.front(), 30);
  for (size_t i = 1; i < calls.size(); ++i) EXPECT_LE(calls[i], calls[i - 1]);

  // A hook that waits the whole time is called once.
  calls.clear();
  setSleepHook([&](int ms) {
    calls.push_back(ms);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms + 1) QThread::msleep(1);
  });
  sleepWithoutEvents(20);
  EXPECT_EQ(calls, std::vector<int>{20});

  EXPECT_EQ(counter.count, 0);
  EXPECT_FALSE(timerFired);
  runEventsOnce();
  EXPECT_EQ(counter.count, 1);
}

TEST_F(Waits, TicksCountSixtyASecond) {
  const qint64 start = Ticks();
  EXPECT_FALSE(ticksPassed(start, 6));
  runEventsFor(150);  // 9 ticks
  const qint64 passed = Ticks() - start;
  EXPECT_GE(passed, 8);
  EXPECT_LE(passed, 60);
  EXPECT_TRUE(ticksPassed(start, 6));
}

}  // namespace
