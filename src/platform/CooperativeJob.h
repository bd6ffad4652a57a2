// A cooperative job on the GUI thread: one run per start, delivered by the event loop.
#pragma once

#include <QObject>

class QTimer;

// The run handler executes on the GUI thread and yields only where it runs events itself
// (runEventsFor, runEventsOnce). There is no second thread.
class CooperativeJob : public QObject {
  Q_OBJECT

public:
  explicit CooperativeJob(QObject* parent = nullptr);
  ~CooperativeJob() override;

  // Schedules one run through a zero-delay timer. Does nothing while a run is scheduled or
  // running, so a start from inside the run handler is ignored.
  void start();

  // True from start() until the run handler returns.
  bool isRunning() const;

  // Cancels a scheduled run; a run in progress cannot be stopped from outside, so it is
  // told through killRequested() and ends at the handler's next check.
  void kill();

  // True while the current run has been asked to end; cleared by the next start().
  bool killRequested() const;

signals:
  // The job's body. Raised once per start().
  void run();

private:
  void runNow();

  QTimer* m_timer;
  bool m_scheduled = false;
  bool m_inRun = false;
  bool m_killRequested = false;
};
