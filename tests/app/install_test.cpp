// What cmake --install lays out: a program that starts from its prefix, with its Help folder,
// pictures and the simulator beside it.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The build tree the tests come from: its bin folder's parent.
QString buildDir() { return QDir(qEnvironmentVariable("QLX_BIN_DIR") + "/..").absolutePath(); }

TEST(Install, TheInstalledProgramStartsFromItsPrefixUntilItsMainWindowShows) {
  QTemporaryDir prefix;
  QProcess install;
  install.setProcessChannelMode(QProcess::MergedChannels);
  install.start(qEnvironmentVariable("QLX_CMAKE"), {"--install", buildDir(), "--prefix", prefix.path()});
  ASSERT_TRUE(install.waitForFinished(120000));
  ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();

  const QDir bin(prefix.filePath("bin"));
  for (const char* name : {"QLX3742Utility", "qlxsim", "icon48_nomask.png", "clock-48.png", "Help/License.rtf",
                           "Help/QLX3742Utility.htm", "Help/QLX3742Utility.html", "Help/EditConfiguration.htm",
                           "Help/Configuration.htm", "Help/uhtoc.xml", "Help/uhindex.xml"})
    EXPECT_TRUE(bin.exists(name)) << name;
  QProcess simulator;
  simulator.start(bin.filePath("qlxsim"), {"--help"});
  ASSERT_TRUE(simulator.waitForFinished(10000));
  EXPECT_EQ(simulator.exitCode(), 0);

  // A home of its own whose preferences have agreed to the terms, so no licence window waits.
  QTemporaryDir home;
  QDir(home.path()).mkpath(".config");
  {
    QFile prefs(home.filePath(".config/.QLX3742UtilPrefs"));
    ASSERT_TRUE(prefs.open(QIODevice::WriteOnly));
    prefs.write("First\n1\n");
  }
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("HOME", home.path());
  environment.insert("XDG_CONFIG_HOME", home.filePath(".config"));
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("QT_LOGGING_RULES", "qt.widgets.painting=true");  // says when a window reaches the screen
  QProcess program;
  program.setProcessEnvironment(environment);
  program.setWorkingDirectory(home.path());  // nothing may be found from where it was started
  program.setProcessChannelMode(QProcess::MergedChannels);
  program.start(bin.filePath("QLX3742Utility"));
  ASSERT_TRUE(program.waitForStarted(10000));
  // The line of the main window's first picture reaching the screen.
  static const QRegularExpression shown(R"(Flushing QRegion\([^\n]*\) of Window1\()");
  QString output;
  QElapsedTimer clock;
  clock.start();
  while (!output.contains(shown) && clock.elapsed() < 60000) {
    if (!program.waitForReadyRead(1000) && program.state() != QProcess::Running) break;
    output += QString::fromLocal8Bit(program.readAll());
  }
  const bool running = program.state() == QProcess::Running;
  program.kill();
  program.waitForFinished(10000);
  EXPECT_TRUE(running) << "the program ended";
  EXPECT_TRUE(output.contains(shown)) << "the main window never showed";
  // Start-up went past its help-folder check: the data folders stand in the home.
  EXPECT_TRUE(QDir(home.filePath("Brantoke/QLX3742_Firmware")).exists());
  EXPECT_TRUE(QDir(home.filePath("Brantoke/QLX3742_Configuration")).exists());
}

}  // namespace
