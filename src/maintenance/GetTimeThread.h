// The clock reader: one read of the amplifier's clock per start, stepping on a 10 ms timer on the GUI thread, its result left in Globals::m_QLXTime.
#pragma once

#include <QObject>

class QTimer;

// A read flushes the link, writes "^cc;" and then looks at the pending input every 10 ms: once
// more than 20 characters wait it takes them all as the reply; after the 101st look without
// them it takes the empty reply. Either way Globals::m_QLXTime gets the clock text of the reply
// (clockTextOfReply) and the reader is idle again. It never runs events itself, so a wait of
// the dialog that runs events sees it end.
class GetTimeThread : public QObject {
  Q_OBJECT
  // Kept as designed; the reader has no priority or stack of its own.
  Q_PROPERTY(int Priority MEMBER m_priority)
  Q_PROPERTY(int StackSize MEMBER m_stackSize)

public:
  explicit GetTimeThread(QObject* parent = nullptr);

  // Schedules one read, which begins when the event loop next runs (after the caller's handler
  // has returned). Does nothing while a read is scheduled or in progress.
  void start();
  // True from start() until the read has left its result.
  bool isRunning() const { return m_state != State::Idle; }
  // Ends a scheduled or running read at once; it writes nothing.
  void kill();
  // Whether the last read that ended got the clock; false before the first.
  bool lastReadAnswered() const { return m_answered; }

  // The read's beginning: flush, query, first look 10 ms later.
  void Event_Run();

  // The looks a read makes at most, and the time between them.
  static constexpr int kPasses = 101;
  static constexpr int kPassMs = 10;

private:
  enum class State { Idle, Scheduled, Reading };
  void step();
  void finish(const QString& reply);

  QTimer* m_startTimer;
  QTimer* m_stepTimer;
  State m_state = State::Idle;
  int m_passes = 0;
  bool m_answered = false;
  int m_priority = 5;
  int m_stackSize = 0;
};
