// The thread is a cooperative job: no second thread ever runs.
#include "ui/Thread.h"

#include "platform/CooperativeJob.h"

Thread::Thread(QObject* parent) : QObject(parent), m_job(new CooperativeJob(this)) {
  connect(m_job, &CooperativeJob::run, this, &Thread::Run);
}

void Thread::start() { m_job->start(); }

bool Thread::isRunning() const { return m_job->isRunning(); }

void Thread::kill() { m_job->kill(); }

bool Thread::killRequested() const { return m_job->killRequested(); }
