// The cooperative thread: each start runs its Run event once on the GUI thread, from the event loop.
#pragma once

#include <QObject>

class CooperativeJob;

class Thread : public QObject {
  Q_OBJECT
  // Kept as designed; the cooperative run has no priority or stack of its own.
  Q_PROPERTY(int Priority MEMBER m_priority)
  Q_PROPERTY(int StackSize MEMBER m_stackSize)

public:
  explicit Thread(QObject* parent = nullptr);

  // Does nothing while a run is scheduled or running.
  void start();
  bool isRunning() const;
  // Cancels a scheduled run; a run in progress ends at its next check of killRequested().
  void kill();
  bool killRequested() const;

signals:
  void Run();

private:
  CooperativeJob* m_job;
  int m_priority = 5;
  int m_stackSize = 0;
};
