// What cmake --install --strip lays out: the program with its Help folder, pictures and the
// simulator in a folder of its own under the prefix's lib, the command in the prefix's bin as a
// link to it, a program that starts through that link, and a manifest that removes it all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <optional>
#include <string>

namespace {

// The build tree the tests come from: its bin folder's parent.
QString buildDir() { return QDir(qEnvironmentVariable("QLX_BIN_DIR") + "/..").absolutePath(); }

// Every install writes the build's install_manifest.txt; the one the user's own install left there
// is what the README removes an install with, so it comes back when the test ends.
class KeptFile {
 public:
  explicit KeptFile(QString path) : path_(std::move(path)) {
    QFile file(path_);
    if (file.open(QIODevice::ReadOnly)) content_ = file.readAll();
  }
  ~KeptFile() {
    QFile::remove(path_);
    if (!content_) return;
    QFile file(path_);
    if (file.open(QIODevice::WriteOnly)) file.write(*content_);
  }
  KeptFile(const KeptFile&) = delete;
  KeptFile& operator=(const KeptFile&) = delete;

 private:
  QString path_;
  std::optional<QByteArray> content_;
};

// Every file and link under a folder (folders themselves left out), relative to it, sorted, one a
// line.
std::string filesUnder(const QString& root) {
  QStringList files;
  QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo info(it.next());
    if (info.isDir() && !info.isSymLink()) continue;
    files << QDir(root).relativeFilePath(info.filePath());
  }
  files.sort();
  return files.join('\n').toStdString();
}

// Starts a program in a home of its own whose preferences have agreed to the terms (so no licence
// window waits) and from that home as working folder (nothing may be found from where it was
// started); true once its main window's first picture reached the screen while it still ran.
bool mainWindowShows(const QString& program, const QTemporaryDir& home, QString* output) {
  QDir(home.path()).mkpath(".config");
  QFile prefs(home.filePath(".config/.QLX3742UtilPrefs"));
  if (!prefs.open(QIODevice::WriteOnly)) return false;
  prefs.write("First\n1\n");
  prefs.close();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("HOME", home.path());
  environment.insert("XDG_CONFIG_HOME", home.filePath(".config"));
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("QT_LOGGING_RULES", "qt.widgets.painting=true");  // says when a window reaches the screen
  QProcess process;
  process.setProcessEnvironment(environment);
  process.setWorkingDirectory(home.path());
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program);
  if (!process.waitForStarted(10000)) return false;
  static const QRegularExpression shown(R"(Flushing QRegion\([^\n]*\) of Window1\()");
  QElapsedTimer clock;
  clock.start();
  while (!output->contains(shown) && clock.elapsed() < 60000) {
    if (!process.waitForReadyRead(1000) && process.state() != QProcess::Running) break;
    *output += QString::fromLocal8Bit(process.readAll());
  }
  const bool running = process.state() == QProcess::Running;
  process.kill();
  process.waitForFinished(10000);
  return running && output->contains(shown);
}

TEST(Install, TheStrippedInstallStartsThroughItsCommandLinkAndItsManifestRemovesIt) {
  const KeptFile userManifest(buildDir() + "/install_manifest.txt");
  QTemporaryDir prefix;
  QProcess install;
  install.setProcessChannelMode(QProcess::MergedChannels);
  install.start(qEnvironmentVariable("QLX_CMAKE"), {"--install", buildDir(), "--prefix", prefix.path(), "--strip"});
  ASSERT_TRUE(install.waitForFinished(120000));
  ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();

  // The prefix's bin holds the command only; the program's folder holds what the build's bin does.
  const QStringList expected = {"bin/QLX3742Utility",
                                "lib/qlx3742utility/Help/Configuration.htm",
                                "lib/qlx3742utility/Help/EditConfiguration.htm",
                                "lib/qlx3742utility/Help/License.rtf",
                                "lib/qlx3742utility/Help/QLX3742Utility.htm",
                                "lib/qlx3742utility/Help/QLX3742Utility.html",
                                "lib/qlx3742utility/Help/uhindex.xml",
                                "lib/qlx3742utility/Help/uhtoc.xml",
                                "lib/qlx3742utility/QLX3742Utility",
                                "lib/qlx3742utility/clock-48.png",
                                "lib/qlx3742utility/icon48_nomask.png",
                                "lib/qlx3742utility/qlxsim"};
  EXPECT_EQ(filesUnder(prefix.path()), expected.join('\n').toStdString());
  const QFileInfo command(prefix.filePath("bin/QLX3742Utility"));
  EXPECT_TRUE(command.isSymLink());
  // Relative, so the prefix can move or be staged under DESTDIR.
  char target[4096] = {};
  const ssize_t length = ::readlink(QFile::encodeName(command.filePath()).constData(), target, sizeof target - 1);
  EXPECT_EQ(std::string(target, length < 0 ? 0 : size_t(length)), "../lib/qlx3742utility/QLX3742Utility");
  const QFileInfo installed(prefix.filePath("lib/qlx3742utility/QLX3742Utility"));
  EXPECT_TRUE(installed.isExecutable());
  EXPECT_LT(installed.size(), QFileInfo(buildDir() + "/bin/QLX3742Utility").size()) << "not stripped";

  QProcess simulator;
  simulator.start(prefix.filePath("lib/qlx3742utility/qlxsim"), {"--help"});
  ASSERT_TRUE(simulator.waitForFinished(10000));
  EXPECT_EQ(simulator.exitCode(), 0);

  QTemporaryDir home;
  QString output;
  EXPECT_TRUE(mainWindowShows(command.filePath(), home, &output)) << output.toStdString();
  // Start-up went past its help-folder check: the data folders stand in the home.
  EXPECT_TRUE(QDir(home.filePath("Brantoke/QLX3742_Firmware")).exists());
  EXPECT_TRUE(QDir(home.filePath("Brantoke/QLX3742_Configuration")).exists());

  // Removing what the manifest lists leaves no file of the install behind.
  QFile manifest(buildDir() + "/install_manifest.txt");
  ASSERT_TRUE(manifest.open(QIODevice::ReadOnly));
  for (const QByteArray& line : manifest.readAll().split('\n'))
    if (!line.isEmpty()) EXPECT_TRUE(QFile::remove(QFile::decodeName(line))) << line.toStdString();
  EXPECT_EQ(filesUnder(prefix.path()), "");
}

}  // namespace
