// The curl road against a real FTP server on 127.0.0.1: newer image fetched, nothing newer, a file cut short, a bad image, no server, no curl (hostile names: download_roads_test.cpp).
#include "FilesFixture.h"
#include "FtpTestServer.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include "core/EasyPrefs.h"
#include "firmware/FirmwareState.h"
#include "support/TempHome.h"

namespace files {
namespace {

// Runs the curl download against a live FTP server and judges each run by the status lines, the
// files left in the folder and the commands the server logged. SetUp leaves image 1.25 in the
// folder, so a 1.26 on the server counts as newer. The server's address travels through the
// FirmwareServer preference, which has to be set before the download is called.
class CurlDownloadTest : public FilesTest {
protected:
  void SetUp() override {
    FilesTest::SetUp();
    writeFile(inFolder("qlx3742fw125.hex"), validImage(0x25));
  }
  void TearDown() override {
    // The preferences are reached through static calls and outlive the window, so without this the
    // next test would begin with the address of a stopped server.
    EasyPrefs::Reset();
    FilesTest::TearDown();
  }
  void startServer() { startServer(FtpTestServer::Options()); }
  void startServer(const FtpTestServer::Options& options) {
    // A failed ASSERT leaves only this helper, not the test that called it; the preference is then
    // not written.
    ASSERT_TRUE(server.start(options)) << "the test FTP server needs Debian's python3-pyftpdlib (tools/deps.sh)";
    EasyPrefs::SetPrefString("FirmwareServer", server.url());
  }
  // Reads the preference at the time of the call, so it fits whichever server was set last, even a
  // stopped one. It does not fit an address with a password, which the program shows without its
  // logon part.
  QString connecting() const {
    return "Connecting to " + EasyPrefs::GetPrefString("FirmwareServer", "") + ". Please be patient, this takes a few seconds.";
  }
  // Counts requests, not finished transfers.
  int retrievals() const { return int(server.commands().filter("RETR").size()); }

  FtpTestServer server;
};

TEST_F(CurlDownloadTest, ANewerImageAndTheNotesAreCopiedThenTheDeviceIsReadAgain) {
  startServer();
  server.put("qlx3742fw125.hex", validImage(0x25));
  server.put("qlx3742fw126.hex", validImage(0x26));
  server.put("qlx3742fwnotes.rtf", releaseNotes());
  connectAmplifier("01.25");
  NoticeWatcher notices(status);
  bool buttonOffDuringRun = false;
  // Takes its reading while the notice is on screen, before the button action returns; afterwards
  // the button is enabled again and would tell nothing.
  notices.whileShown = [&](MessageWindow*) { buttonOffDuringRun = !window->CopyNewFilesButton()->isEnabled(); };

  window->CopyNewFilesButton_Action(window->CopyNewFilesButton());

  // The list is compared whole, so order counts too: the image before the notes, the total after
  // both, "Ready" last. Image 1.25 is on the server as well but gives no line, being no newer than
  // the folder's.
  EXPECT_EQ(status.lines(), QStringList({connecting(), "Connected to Brantoke server.",
                                         "Copying files to \"" + folder + "\"", "Copied \"qlx3742fw126.hex\" from Brantoke",
                                         "Copied \"qlx3742fwnotes.rtf\" from Brantoke", "Copied 2 files from Brantoke.",
                                         "New firmware is available for your QLX3742", "Ready"}));
  EXPECT_EQ(readFile(inFolder("qlx3742fw126.hex")), validImage(0x26));
  EXPECT_EQ(readFile(inFolder("qlx3742fwnotes.rtf")), releaseNotes());
  EXPECT_EQ(entriesOf(folder), QStringList({"qlx3742fw125.hex", "qlx3742fw126.hex", "qlx3742fwnotes.rtf"}))
      << "no temporary file is left behind";
  // The device refresh: the revision read again, the new image found, the notice shown.
  EXPECT_TRUE(sim.receivedBytes().contains("^rv;"));
  EXPECT_EQ(window->MCUinstalledText()->text(), "01.25");
  EXPECT_EQ(window->MCUavailableText()->text(), "01.26");
  EXPECT_EQ(VersionedFilename::m_mstrPath, "qlx3742fw126.hex");
  EXPECT_EQ(notices.shown, 1);
  EXPECT_EQ(beeps, 1);
  EXPECT_TRUE(buttonOffDuringRun);
  EXPECT_TRUE(window->CopyNewFilesButton()->isEnabled());
}

TEST_F(CurlDownloadTest, VerboseLoggingShowsCurlsLinesButNeverItsProgressBar) {
  startServer();
  server.put("qlx3742fw126.hex", validImage(0x26));
  server.put("qlx3742fwnotes.rtf", releaseNotes());
  // 01.30 is above the fetched 1.26, so no new-firmware notice opens, which this test has no
  // watcher for.
  connectAmplifier("01.30");
  Globals::m_Verbose = true;
  // DoDownLoad is called without the button action, so the version found in the folder is set by
  // hand: "125" stands for qlx3742fw125.hex.
  window->hmcuVersion = "125";
  window->DoDownLoad();
  const QStringList lines = status.lines();
  EXPECT_TRUE(lines.contains("> RETR qlx3742fw126.hex")) << lines.join('\n').toStdString();
  EXPECT_TRUE(lines.contains("\"qlx3742fw126.hex\" verification succeeded"));
  // The list's contains() above matches a whole line, while the string's contains() here looks
  // inside one, so even a fragment of the bar is caught.
  for (const QString& line : lines) {
    EXPECT_FALSE(line.contains("##")) << line.toStdString();
    EXPECT_FALSE(line.contains("100.0%")) << line.toStdString();
  }
  EXPECT_EQ(lines.filter("Connected to Brantoke server.").size(), 1) << "once for both files";
}

TEST_F(CurlDownloadTest, NothingNewerMeansNoFetch) {
  startServer();
  server.put("qlx3742fw125.hex", validImage(0x25));
  server.put("qlx3742fwnotes.rtf", releaseNotes());
  // The local name now differs from the server's, yet 0125 and 125 are the same number. A
  // comparison by name alone would find something to fetch.
  QFile::rename(inFolder("qlx3742fw125.hex"), inFolder("qlx3742fw0125.hex"));
  connectAmplifier("01.25");
  window->CopyNewFilesButton_Action(window->CopyNewFilesButton());
  EXPECT_EQ(status.lines(), QStringList({connecting(), "Your folder has the most recent QLX3742 firmware files from Brantoke.",
                                         "Ready"}));
  // The notes are on the server too, but are not fetched without a newer image.
  EXPECT_EQ(retrievals(), 0);
  EXPECT_EQ(entriesOf(folder), QStringList{"qlx3742fw0125.hex"});
}

TEST_F(CurlDownloadTest, AFileCutShortOrABadImageNeverLands) {
  struct Case {
    const char* name;
    bool cut;
    QByteArray image;
    QStringList lines;
    QStringList entries;
  };
  // The two cases fail at different points. A cut transfer gives no verification lines, and as
  // both files fail there is no total. The image without an end record arrives whole and fails
  // verification, while the notes still land, so the total is 1.
  const Case cases[] = {
      {"the server cuts every file short", true, validImage(0x26),
       {"Unable to copy file \"qlx3742fw126.hex\"", "Unable to copy file \"qlx3742fwnotes.rtf\""},
       {"qlx3742fw125.hex"}},
      {"the image has no end record", false, imageWithoutEnd(),
       {"End File record was not found", "Expected start character \":\" not found",
        "\"qlx3742fw126.hex\" verification failed", "Deleted file \"qlx3742fw126.hex\"",
        "Unable to copy file \"qlx3742fw126.hex\"", "Copied \"qlx3742fwnotes.rtf\" from Brantoke",
        "Copied 1 files from Brantoke."},
       {"qlx3742fw125.hex", "qlx3742fwnotes.rtf"}},
  };
  connectAmplifier("01.30");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FtpTestServer one;
    // The empty braces make a null QByteArray, so start() leaves out --listing and the server
    // lists its real files. An empty but non-null value would switch the option on.
    ASSERT_TRUE(one.start({.cut = c.cut, .listing = {}}));
    EasyPrefs::SetPrefString("FirmwareServer", one.url());
    one.put("qlx3742fw126.hex", c.image);
    one.put("qlx3742fwnotes.rtf", releaseNotes());
    // The notes can land although the image fails, so they are removed before each round;
    // otherwise the entries would depend on the order of the cases.
    QFile::remove(inFolder("qlx3742fwnotes.rtf"));
    status.clear();
    window->hmcuVersion = "125";
    window->DoDownLoad();
    QStringList lines = status.lines();
    lines.removeFirst();  // "Connecting to ..."
    // These lines are dropped wherever they stand, so this test says nothing about their place or
    // number.
    lines.removeAll("Connected to Brantoke server.");
    lines.removeAll("Copying files to \"" + folder + "\"");
    const QStringList expected = c.lines + QStringList{"Ready"};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(entriesOf(folder), c.entries);
  }
}

// A password in the server's address once showed in the log, in curl's argument list (readable
// by every local user) and, with Verbose on, as curl's "> PASS" line.
TEST_F(CurlDownloadTest, APasswordInTheServersAddressShowsNowhere) {
  FtpTestServer::Options options;
  options.user = "bob:s3cret";
  startServer(options);
  EasyPrefs::SetPrefString("FirmwareServer", "ftp://bob:s3cret@" + server.url().mid(6));
  server.put("qlx3742fw126.hex", validImage(0x26));
  server.put("qlx3742fwnotes.rtf", releaseNotes());
  // A curl that notes its arguments before it runs the real one.
  QTemporaryDir bin;
  const QString arguments = bin.filePath("arguments");
  // Looked up before PATH changes; later the search would find the wrapper, which would then start
  // itself over and over.
  const QString realCurl = QStandardPaths::findExecutable("curl");
  ASSERT_FALSE(realCurl.isEmpty());
  // Writes one argument per line, appending over all runs. exec then replaces the shell with the
  // real curl, so its output and exit code reach the program unchanged.
  writeFile(bin.filePath("curl"), "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + arguments.toUtf8() + "'\nexec '" +
                                      realCurl.toUtf8() + "' \"$@\"\n");
  QFile::setPermissions(bin.filePath("curl"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", bin.path().toUtf8() + ":" + path);
  connectAmplifier("01.30");
  Globals::m_Verbose = true;
  window->hmcuVersion = "125";
  window->DoDownLoad();
  qputenv("PATH", path);

  EXPECT_EQ(readFile(inFolder("qlx3742fw126.hex")), validImage(0x26)) << "the address reached curl whole";
  // The listing, the image and the notes are separate curl runs, and each logs on anew.
  EXPECT_EQ(server.commands().filter("USER").size(), 3);
  const QStringList lines = status.lines();
  EXPECT_TRUE(lines.contains("Connecting to " + server.url() + ". Please be patient, this takes a few seconds."));
  EXPECT_TRUE(lines.contains("> USER bob")) << lines.join('\n').toStdString();
  EXPECT_TRUE(lines.filter("s3cret").isEmpty()) << lines.join('\n').toStdString();
  // Searched for on its own, because a PASS line with its password masked would slip through the
  // check above.
  EXPECT_TRUE(lines.filter("PASS").isEmpty());
  const QByteArray noted = readFile(arguments);
  // Also proves that the wrapper ran, so the missing password below is not just the result of an
  // empty record.
  EXPECT_TRUE(noted.contains("--config")) << noted.toStdString();
  EXPECT_FALSE(noted.contains("s3cret")) << noted.toStdString();
}

// Only a stalled run is stopped: every curl run keeps the connect limit and ends when it moves
// less than 1 byte a second for 60 seconds, and none has a limit on its whole time.
TEST_F(CurlDownloadTest, EveryRunIsBoundedWhenItStallsNotWhenItIsSlow) {
  startServer();
  server.put("qlx3742fw126.hex", validImage(0x26));
  server.put("qlx3742fwnotes.rtf", releaseNotes());
  connectAmplifier("01.26");  // no notice after the copy
  // A curl ahead of the real one on the search path writes down the options of each run.
  QTemporaryDir bin;
  const QString record = bin.filePath("runs");
  const QString real = QStandardPaths::findExecutable("curl");
  ASSERT_FALSE(real.isEmpty());
  // The dashes close each run's arguments, so that the record can be split into runs afterwards.
  writeFile(bin.filePath("curl"), ("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + record + "'\necho ---- >> '" + record +
                                   "'\nexec '" + real + "' \"$@\"\n")
                                      .toUtf8());
  QFile::setPermissions(bin.filePath("curl"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", bin.path().toUtf8() + ":" + path);
  window->hmcuVersion = "125";
  window->DoDownLoad();
  // The environment belongs to the whole test process, so PATH is put back before an ASSERT can
  // end the test.
  qputenv("PATH", path);

  QStringList runs = QString::fromUtf8(readFile(record)).split("----\n", Qt::SkipEmptyParts);
  ASSERT_EQ(runs.size(), 3) << "the listing, the image and the notes";
  for (const QString& run : runs) {
    const QStringList args = run.split('\n');
    SCOPED_TRACE(run.toStdString());
    // Gives the argument after the option. An option that is missing or stands last gives an empty
    // string, which fails the comparison instead of reading past the end.
    const auto valueOf = [&](const char* option) {
      const qsizetype at = args.indexOf(option);
      return at >= 0 && at + 1 < args.size() ? args[at + 1] : QString();
    };
    EXPECT_EQ(valueOf("--connect-timeout"), "15");
    EXPECT_EQ(valueOf("--speed-limit"), "1");
    EXPECT_EQ(valueOf("--speed-time"), "60");
    // -m is curl's short form of --max-time.
    for (const char* whole : {"--max-time", "-m"}) EXPECT_FALSE(args.contains(whole)) << whole;
  }
  EXPECT_TRUE(status.lines().contains("Copied 2 files from Brantoke."));
}

TEST_F(CurlDownloadTest, NoServerNoCurlOrNoFolderLeaveTheFolderAsItWas) {
  connectAmplifier("01.25");
  // Nothing listens on the port: curl cannot connect (its exit code 7).
  {
    // Started only to obtain a free port; once it has stopped, the address is well formed but
    // nobody answers there.
    FtpTestServer gone;
    ASSERT_TRUE(gone.start());
    EasyPrefs::SetPrefString("FirmwareServer", gone.url());
    gone.stop();
  }
  window->hmcuVersion = "125";
  window->DoDownLoad();
  EXPECT_EQ(status.take(), QStringList({connecting(), "Unable to connect to Brantoke server. Error: 7", "Ready"}));
  EXPECT_TRUE(sim.receivedBytes().isEmpty()) << "no device refresh after a failed listing";
  EXPECT_TRUE(window->CopyNewFilesButton()->isEnabled());

  // No curl on the search path: the tool cannot even start.
  startServer();
  server.put("qlx3742fw126.hex", validImage(0x26));
  const QByteArray path = qgetenv("PATH");
  QTemporaryDir emptyPath;
  qputenv("PATH", emptyPath.path().toUtf8());
  window->DoDownLoad();
  qputenv("PATH", path);
  // Here -1 means that curl never started, whereas the 7 above came from curl itself.
  EXPECT_EQ(status.take(), QStringList({connecting(), "Unable to connect to Brantoke server. Error: -1", "Ready"}));

  // The firmware folder went away under the download.
  Globals::m_FolderPath = folder + "gone/";
  window->DoDownLoad();
  const QStringList lines = status.take();
  EXPECT_TRUE(lines.contains("Unable to copy file \"qlx3742fw126.hex\""));
  EXPECT_FALSE(lines.filter(QRegularExpression("^Copied ")).size() > 0);
  EXPECT_EQ(entriesOf(folder), QStringList{"qlx3742fw125.hex"});
  // The last run did reach the server for its listing, but no file was requested.
  EXPECT_EQ(retrievals(), 0);
}

}  // namespace
}  // namespace files
