// The shell: runs one program with an argument list (never a command string), waiting for it in mode 0 or in the background in modes 1 and 2.
#pragma once

#include <QObject>
#include <QStringList>

class QProcess;

class Shell : public QObject {
  Q_OBJECT
  Q_PROPERTY(int Mode READ mode WRITE setMode)
  Q_PROPERTY(int TimeOut READ timeOut WRITE setTimeOut)

public:
  enum Modes { ModeSynchronous = 0, ModeAsynchronous = 1, ModeInteractive = 2 };

  explicit Shell(QObject* parent = nullptr);
  ~Shell() override;

  int mode() const { return m_mode; }
  void setMode(int mode) { m_mode = mode; }
  // Milliseconds a synchronous run may take; 0 waits for the end.
  int timeOut() const { return m_timeOut; }
  void setTimeOut(int milliseconds) { m_timeOut = milliseconds; }

  // The folder the next program starts in; empty starts it in the program's own.
  void setWorkingDirectory(const QString& folder);

  // Starts program with arguments; in mode 0 returns when it has ended. input, when given, is
  // the program's standard input (the way to hand it a secret: an argument list is readable
  // by every local user).
  void execute(const QString& program, const QStringList& arguments, const QByteArray& input = QByteArray());
  bool isRunning() const;
  // Waits at most ms for the running program without running events; in modes 1 and 2 its
  // output and its end are reported from inside (DataAvailable, Completed).
  void poll(int ms);
  // Output (standard output and error together) not read yet; DataAvailable tells of more.
  QString readAll();
  // All output of the last run.
  QString result() const { return m_result; }
  // The exit code of the last run; -1 when it did not start, crashed or was ended.
  int errorCode() const { return m_errorCode; }
  // Ends a running program.
  void close();

signals:
  void DataAvailable();
  void Completed();

private:
  void gather();
  void finish();

  QProcess* m_process;
  int m_mode = ModeSynchronous;
  int m_timeOut = 0;
  QString m_result;
  QString m_unread;
  int m_errorCode = -1;
};
