// The shell on QProcess; output is gathered as it comes, so a synchronous run keeps it too.
#include "ui/Shell.h"

#include <QProcess>

Shell::Shell(QObject* parent) : QObject(parent), m_process(new QProcess(this)) {
  m_process->setProcessChannelMode(QProcess::MergedChannels);
  connect(m_process, &QProcess::readyRead, this, [this] {
    gather();
    // The waits in execute and poll deliver these signals too; a synchronous run gathers its
    // output here but stays silent.
    if (m_mode != ModeSynchronous) emit DataAvailable();
  });
  connect(m_process, &QProcess::finished, this, [this] {
    finish();
    if (m_mode != ModeSynchronous) emit Completed();
  });
  connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    // A crash is also followed by finished, which sets the code and reports the end; a failed
    // start is not, so it is handled here.
    if (error != QProcess::FailedToStart) return;
    m_errorCode = -1;
    if (m_mode != ModeSynchronous) emit Completed();
  });
}

Shell::~Shell() {
  if (isRunning()) {
    m_process->kill();
    m_process->waitForFinished(1000);
  }
}

void Shell::execute(const QString& program, const QStringList& arguments, const QByteArray& input) {
  if (isRunning()) close();
  m_result.clear();
  m_unread.clear();
  m_errorCode = -1;
  m_process->start(program, arguments);
  // Null means no input and leaves the channel open. An empty but non-null array closes it at
  // once, so the program reads end of input.
  if (!input.isNull()) {
    m_process->write(input);
    m_process->closeWriteChannel();
  }
  if (m_mode != ModeSynchronous) return;
  if (!m_process->waitForStarted()) return;
  // A time-out of 0 becomes -1, which QProcess takes as no limit. When the time runs out, close
  // kills the program.
  if (!m_process->waitForFinished(m_timeOut > 0 ? m_timeOut : -1)) close();
  gather();
}

void Shell::setWorkingDirectory(const QString& folder) { m_process->setWorkingDirectory(folder); }

void Shell::poll(int ms) {
  if (isRunning()) m_process->waitForFinished(ms);
}

bool Shell::isRunning() const { return m_process->state() != QProcess::NotRunning; }

QString Shell::readAll() {
  gather();
  QString unread;
  // Empties the unread part while m_result keeps the whole output.
  unread.swap(m_unread);
  return unread;
}

void Shell::close() {
  if (!isRunning()) return;
  m_process->kill();
  m_process->waitForFinished(1000);
  // Set after the wait, in which finish may have stored an exit code.
  m_errorCode = -1;
}

void Shell::gather() {
  const QString text = QString::fromLocal8Bit(m_process->readAll());
  m_result += text;
  m_unread += text;
}

void Shell::finish() {
  gather();
  m_errorCode = m_process->exitStatus() == QProcess::NormalExit ? m_process->exitCode() : -1;
}
