// What every benchmark needs before it opens the main window: a home of its own where the terms
// were agreed to already, and the Help folder of the build (the window's start-up checks it).
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSerialPort>
#include <QString>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <cstdio>

#include "core/Globals.h"
#include "link/DataIO.h"
#include "link/LinkState.h"

class BenchEnvironment {
public:
  // Before the QApplication: only the home.
  BenchEnvironment() {
    qputenv("HOME", m_home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (m_home.path() + "/.config").toUtf8());
    QDir(m_home.path()).mkpath(".config");
    QFile prefs(m_home.path() + "/.config/.QLX3742UtilPrefs");
    if (prefs.open(QIODevice::WriteOnly)) prefs.write("First\n1\n");
  }
  // After the QApplication: the Help folder beside the program in the build.
  static void findHelpFolder() {
    Globals::appHelpFolder = QDir(QCoreApplication::applicationDirPath()).filePath("../bin/Help");
  }

private:
  QTemporaryDir m_home;
};

// The main window's link over a serial line of the benchmark's own, opened on the simulator's
// pty at bps in main firmware; the link gives the line back when this goes.
class BenchSerialLine {
public:
  explicit BenchSerialLine(DataIO* link) : m_link(link) { link->setMedia({&m_serial, &m_socket, &m_buffer}); }
  ~BenchSerialLine() {
    m_link->Close();
    m_link->setMedia({});
  }
  BenchSerialLine(const BenchSerialLine&) = delete;
  BenchSerialLine& operator=(const BenchSerialLine&) = delete;

  // False, with the reason on standard error under the benchmark's name, when it cannot open.
  bool open(const QString& path, int bps, const char* who) {
    Globals::m_Networked = false;
    m_link->SerialPort = path;
    m_link->Baud = rateCodeOfBitsPerSecond(bps);
    if (!m_link->Open()) {
      std::fprintf(stderr, "%s: cannot open %s\n", who, qPrintable(path));
      return false;
    }
    Globals::m_FirmwareStatus = QStringLiteral("Main");
    Globals::m_dwBaudRate = bps;
    return true;
  }

private:
  DataIO* m_link;
  QSerialPort m_serial;
  QTcpSocket m_socket;
  QString m_buffer;
};
