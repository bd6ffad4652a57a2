// The cooperative job: one run per start, on the GUI thread, flags as the waiting code reads them.
#include <gtest/gtest.h>

#include <QTimer>

#include "platform/CooperativeJob.h"
#include "platform/Waits.h"

namespace {

// One run per start, from the event loop: tests/ui/form_kit_test.cpp, over this job and the kit's thread.

TEST(CooperativeJob, StartWhileRunningIsIgnoredAndTheRunMayWaitForEvents) {
  CooperativeJob job;
  int runs = 0;
  bool timerRanDuringRun = false;
  QObject::connect(&job, &CooperativeJob::run, [&] {
    ++runs;
    job.start();  // from inside the run
    // Another handler starting the job while the run waits.
    QTimer::singleShot(0, [&] {
      timerRanDuringRun = true;
      job.start();
    });
    runEventsFor(20);
    EXPECT_TRUE(job.isRunning());
  });

  job.start();
  runEventsFor(80);
  EXPECT_TRUE(timerRanDuringRun);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(job.isRunning());
}

TEST(CooperativeJob, RunsInsideAnotherOperationsWait) {
  // The hand-over the page change relies on: it waits on the flag by running events.
  CooperativeJob job;
  bool flag = false;
  QObject::connect(&job, &CooperativeJob::run, [&] {
    flag = true;
    runEventsFor(10);
    flag = false;
  });
  job.start();
  int steps = 0;
  runEventsOnce();
  while (job.isRunning() && steps < 100) {
    runEventsFor(10);
    ++steps;
  }
  EXPECT_FALSE(flag);
  EXPECT_FALSE(job.isRunning());
  EXPECT_LT(steps, 100);
}

TEST(CooperativeJob, KillCancelsAScheduledRunAndFlagsARunningOne) {
  CooperativeJob job;
  int runs = 0;
  bool killSeen = false;
  QObject::connect(&job, &CooperativeJob::run, [&] {
    ++runs;
    job.kill();
    killSeen = job.killRequested();
  });

  job.start();
  job.kill();
  EXPECT_FALSE(job.isRunning());
  runEventsFor(20);
  EXPECT_EQ(runs, 0);

  job.start();
  runEventsFor(20);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(killSeen);
  EXPECT_FALSE(job.isRunning());

  job.start();
  EXPECT_FALSE(job.killRequested()) << "a new start clears the request";
  runEventsFor(20);
  EXPECT_EQ(runs, 2);
}

}  // namespace
