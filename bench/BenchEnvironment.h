// What every benchmark needs before it opens the main window: a home of its own where the terms
// were agreed to already, and the Help folder of the build (the window's start-up checks it).
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/Globals.h"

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
