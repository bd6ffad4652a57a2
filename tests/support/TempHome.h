// A temporary home for one test: HOME and XDG_CONFIG_HOME point into a fresh folder until it ends.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

class TempHome {
public:
  // The old values are read in the initialiser list, before the body overwrites the variables.
  TempHome()
      : m_oldHome(qgetenv("HOME")),
        m_oldConfig(qgetenv("XDG_CONFIG_HOME")),
        m_hadHome(qEnvironmentVariableIsSet("HOME")),
        m_hadConfig(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
    QDir(m_dir.path()).mkpath(".config");
    qputenv("HOME", m_dir.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", configPath().toUtf8());
  }
  ~TempHome() {
    restore("HOME", m_hadHome, m_oldHome);
    restore("XDG_CONFIG_HOME", m_hadConfig, m_oldConfig);
  }
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  QString path() const { return m_dir.path(); }
  QString configPath() const { return m_dir.path() + "/.config"; }

private:
  // An unset variable and an empty one both read as an empty QByteArray, so had decides whether to
  // set the value again or remove the variable.
  static void restore(const char* name, bool had, const QByteArray& value) {
    if (had) qputenv(name, value);
    else qunsetenv(name);
  }

  // Removes its folder when destroyed, which comes after the destructor's body has pointed the
  // variables elsewhere.
  QTemporaryDir m_dir;
  QByteArray m_oldHome;
  QByteArray m_oldConfig;
  bool m_hadHome;
  bool m_hadConfig;
};
