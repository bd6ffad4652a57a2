// The job's run is a zero-delay timer's action, so it starts from whatever loop runs events
// next: the main loop or a wait of another operation.
#include "platform/CooperativeJob.h"

#include <QPointer>
#include <QTimer>

CooperativeJob::CooperativeJob(QObject* parent) : QObject(parent), m_timer(new QTimer(this)) {
  m_timer->setSingleShot(true);
  m_timer->setInterval(0);
  connect(m_timer, &QTimer::timeout, this, &CooperativeJob::runNow);
}

CooperativeJob::~CooperativeJob() = default;

void CooperativeJob::start() {
  if (isRunning()) return;
  m_killRequested = false;
  m_scheduled = true;
  m_timer->start();
}

bool CooperativeJob::isRunning() const { return m_scheduled || m_inRun; }

void CooperativeJob::kill() {
  if (m_scheduled) {
    m_timer->stop();
    m_scheduled = false;
  }
  if (m_inRun) m_killRequested = true;
}

bool CooperativeJob::killRequested() const { return m_killRequested; }

void CooperativeJob::runNow() {
  if (!m_scheduled) return;
  m_scheduled = false;
  m_inRun = true;
  // The handler may delete this job (its window closing inside a wait); do not touch members then.
  QPointer<CooperativeJob> self(this);
  emit run();
  if (!self) return;
  m_inRun = false;
}
