// A real FTP server on 127.0.0.1 for the download tests: Debian's pyftpdlib over a temporary folder, on a free port.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

class FtpTestServer {
public:
  struct Options {
    bool cut = false;            // every file is sent only half-way, its full size announced
    QByteArray listing;          // when set, a names-only listing answers with these bytes
    QString user;                // "name:password" that may log on besides anonymous
  };

  FtpTestServer() = default;
  ~FtpTestServer() { stop(); }
  FtpTestServer(const FtpTestServer&) = delete;
  FtpTestServer& operator=(const FtpTestServer&) = delete;

  // Starts the server; its port is known once this returns true.
  bool start() { return start(Options()); }
  bool start(const Options& options) {
    QDir(m_root.path()).mkpath("QLX3742/firmware");
    QStringList arguments{QDir(qEnvironmentVariable("QLX_SOURCE_DIR")).filePath("tests/files/ftp_server.py"),
                          "--root", m_root.path(), "--log", logPath()};
    if (options.cut) arguments << "--cut";
    if (!options.user.isEmpty()) arguments << "--user" << options.user;
    if (!options.listing.isNull()) {
      const QString listing = m_root.path() + "/listing.txt";
      QFile file(listing);
      if (!file.open(QIODevice::WriteOnly)) return false;
      file.write(options.listing);
      arguments << "--listing" << listing;
    }
    // Debian's own interpreter holds Debian's pyftpdlib, whatever python3 comes first on PATH.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start("/usr/bin/python3", arguments);
    if (!m_process.waitForStarted(5000)) return false;
    while (!m_process.canReadLine())
      if (!m_process.waitForReadyRead(10000)) return false;
    m_port = m_process.readLine().trimmed().toUShort();
    return m_port != 0;
  }
  void stop() {
    if (m_process.state() == QProcess::NotRunning) return;
    m_process.kill();
    m_process.waitForFinished(3000);
  }

  QString url() const { return QStringLiteral("ftp://127.0.0.1:%1").arg(m_port); }
  quint16 port() const { return m_port; }
  // Puts a file into the server's firmware folder.
  void put(const QString& name, const QByteArray& bytes) {
    QFile file(m_root.path() + "/QLX3742/firmware/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QString root() const { return m_root.path(); }
  // The commands the server received so far, in order.
  QStringList commands() const {
    QFile file(logPath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
  }

private:
  // Beside the served folders, so no listing shows it.
  QString logPath() const { return m_root.path() + "/commands.log"; }

  QTemporaryDir m_root;
  QProcess m_process;
  quint16 m_port = 0;
};
