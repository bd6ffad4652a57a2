// The clock reader's steps: one look at the link per timer tick, never a wait of its own.
#include "maintenance/GetTimeThread.h"

#include <QTimer>

#include "core/Globals.h"
#include "core/Window1Controls.h"
#include "link/DataIO.h"
#include "maintenance/ClockText.h"
#include "maintenance/MaintenanceState.h"

namespace {

// A whole reply is 21 characters: "^cc", 17 of the clock, ";".
constexpr int kReplyLongerThan = 20;

DataIO* link() { return Window1Controls::instance()->DataIO1(); }

}  // namespace

GetTimeThread::GetTimeThread(QObject* parent)
    : QObject(parent), m_startTimer(new QTimer(this)), m_stepTimer(new QTimer(this)) {
  m_startTimer->setSingleShot(true);
  m_startTimer->setInterval(0);
  connect(m_startTimer, &QTimer::timeout, this, &GetTimeThread::Event_Run);
  m_stepTimer->setTimerType(Qt::PreciseTimer);
  m_stepTimer->setInterval(kPassMs);
  connect(m_stepTimer, &QTimer::timeout, this, &GetTimeThread::step);
}

void GetTimeThread::start() {
  if (isRunning()) return;
  m_state = State::Scheduled;
  m_startTimer->start();
}

void GetTimeThread::kill() {
  m_startTimer->stop();
  m_stepTimer->stop();
  m_state = State::Idle;
}

void GetTimeThread::Event_Run() {
  if (m_state != State::Scheduled) return;
  m_state = State::Reading;
  m_passes = 0;
  DataIO* io = link();
  io->Flush();
  io->Write(QLatin1String(kClockQuery));
  m_stepTimer->start();
}

void GetTimeThread::step() {
  if (m_state != State::Reading) return;
  DataIO* io = link();
  if (io->LookAhead().size() > kReplyLongerThan) {
    finish(io->ReadAll());
    return;
  }
  // What arrived so far stays for the next read's flush.
  if (++m_passes >= kPasses) finish(QString());
}

void GetTimeThread::finish(const QString& reply) {
  m_stepTimer->stop();
  m_state = State::Idle;
  m_answered = !reply.isEmpty();
  Globals::m_QLXTime = clockTextOfReply(reply);
}
