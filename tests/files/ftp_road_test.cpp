// The FTP client kit and the FTP road against a real FTP server on 127.0.0.1, and a server that stays silent.
#include "FilesFixture.h"
#include "FtpTestServer.h"

#include <QTcpServer>
#include <QTcpSocket>

#include "core/EasyPrefs.h"
#include "firmware/FirmwareState.h"
#include "firmware/FtpRoad.h"
#include "platform/Waits.h"

namespace files {
namespace {

// A sink that writes down every report of its session.
class RecordingSink : public FtpStatusSink {
public:
  // Errors, successes and status lines share one list, which keeps their order; the prefix tells a
  // closing report ("ok: " or "error: ") from a line in between.
  void Error_FTP(const QString& message) override { reports << "error: " + message; }
  // Counts the calls only; the tests ask whether progress was reported, not how much.
  void Progress_FTP(qint64) override { ++progress; }
  void Successful_FTP(const QString& message) override { reports << "ok: " + message; }
  // Kept apart from the reports, so last() is not disturbed by the server's replies.
  void Response_FTP(const QString& response) override { responses << response; }
  void Status_FTP(const QString& message) override { reports << "status: " + message; }
  QStringList reports;
  QStringList responses;
  int progress = 0;
};

// Takes an FTPSessionClass through its steps one at a time, with a RecordingSink noting what it
// reports. The outcome of a step may come only after its method has returned, so tests start each
// one through step(), which runs events until the closing report is there, and then look at
// last(), the folder and the server's log. Logon data come first, then Logon; the other steps need
// a logged-on session.
class FtpKitTest : public FilesTest {
protected:
  void SetUp() override {
    FilesTest::SetUp();
    // The session owns the sink that this function makes. The fixture keeps a bare pointer to it,
    // valid only as long as the session lives.
    session = std::make_unique<FTPSessionClass>([this](FTPSessionClass*) {
      auto made = std::make_unique<RecordingSink>();
      sink = made.get();
      return made;
    });
    session->SetStatusReporting(true);
  }
  // Runs events until the step under way has had its closing report, at most ms.
  bool step(const std::function<void()>& start, int ms = 10000) {
    // Counted before the start, because a step can fail at once, inside start() itself; a later
    // count would miss that report and wait until the time ran out.
    const qsizetype before = closing();
    start();
    QElapsedTimer clock;
    clock.start();
    while (closing() == before && clock.elapsed() < ms) runEventsFor(5);
    runEventsFor(20);  // nothing more may follow the closing report
    // Exactly one more: no new report means the time ran out, two mean the step closed twice.
    return closing() == before + 1;
  }
  qsizetype closing() const {
    // Status lines are left out, since they come in the middle of a step.
    return sink->reports.filter(QRegularExpression("^(ok|error): ")).size();
  }
  // Needs at least one report, as last() on an empty list is not allowed; call it after a step.
  QString last() const { return sink->reports.last(); }

  std::unique_ptr<FTPSessionClass> session;
  RecordingSink* sink = nullptr;
  FtpTestServer server;
};

TEST_F(FtpKitTest, EachStepEndsWithOneReportOverOneConnection) {
  ASSERT_TRUE(server.start());
  server.put("qlx3742fw126.hex", validImage(0x26));
  // The password contains "secret" so that the checks at the end can search for that word.
  session->SetLoginInfo(server.url(), "anonymous", "secret@example.org");
  session->SetTimeoutSeconds(5);

  ASSERT_TRUE(step([&] { session->Logon(); }));
  EXPECT_EQ(sink->reports, QStringList({"status: Connecting to " + server.url() + ". Please be patient, this takes a few seconds.",
                                        "ok: Connected to Brantoke server."}));
  ASSERT_TRUE(step([&] {
    session->SetServerDirectoryPathName("/QLX3742/firmware");
    session->ChangeDir();
  }));
  EXPECT_TRUE(last().startsWith("ok: "));
  // Set before the listing is requested, so that the answer holds bare names. Apart from the line
  // end, it is then exactly the file's name.
  session->UseNameList = true;
  ASSERT_TRUE(step([&] { session->GetDirList(); }));
  EXPECT_EQ(session->DirectoryFileList.trimmed(), "qlx3742fw126.hex");
  session->SetLocalDirectoryPathName(folder);
  QStringList checked;
  // The check gets the path where the fetched bytes lie for now and the name they are to have.
  // Returning true lets the file land under that name; false fails the step, as the next test
  // shows.
  session->SetLandingCheck([&](const QString& path, const QString& name) {
    checked << name;
    EXPECT_NE(path, inFolder(name)) << "checked under a temporary name";
    return readFile(path) == validImage(0x26);
  });
  session->AddFileName("qlx3742fw126.hex");
  ASSERT_TRUE(step([&] { session->GetSingleFile(); }));
  EXPECT_EQ(last(), "ok: File Transfer Complete.");
  EXPECT_EQ(checked, QStringList{"qlx3742fw126.hex"});
  EXPECT_EQ(readFile(inFolder("qlx3742fw126.hex")), validImage(0x26));
  ASSERT_TRUE(step([&] { session->Logoff(); }));
  EXPECT_EQ(last(), "ok: Logoff Complete.");
  EXPECT_FALSE(session->isLoggedOn());

  EXPECT_TRUE(sink->responses.contains("RETR qlx3742fw126.hex"));
  EXPECT_TRUE(sink->responses.contains("USER anonymous"));
  // Anchored at the start of the line, so a server reply that only mentions a password further on
  // does not count, while the command itself does in either letter case.
  EXPECT_TRUE(sink->responses.filter(QRegularExpression("^PASS", QRegularExpression::CaseInsensitiveOption)).isEmpty());
  EXPECT_TRUE(sink->responses.filter("secret").isEmpty()) << "the password never shows";
  EXPECT_GT(sink->progress, 0);
  const QStringList commands = server.commands();
  EXPECT_EQ(commands.filter("USER").size(), 1) << "one logon for the whole session";
  EXPECT_EQ(commands.last(), "QUIT");
  EXPECT_EQ(entriesOf(folder), QStringList{"qlx3742fw126.hex"});
}

TEST_F(FtpKitTest, FailuresEndTheStepAndLeaveNothingBehind) {
  ASSERT_TRUE(server.start());
  server.put("qlx3742fw126.hex", validImage(0x26));
  session->SetLoginInfo(server.url(), "anonymous", "x@y");
  session->SetTimeoutSeconds(5);
  // Before a logon nothing else runs.
  ASSERT_TRUE(step([&] { session->GetDirList(); }));
  EXPECT_EQ(last(), "error: Not logged on.");
  ASSERT_TRUE(step([&] { session->Logon(); }));
  ASSERT_TRUE(step([&] {
    session->SetServerDirectoryPathName("/QLX3742/nothing");
    session->ChangeDir();
  }));
  EXPECT_TRUE(last().startsWith("error: Could not change to /QLX3742/nothing")) << last().toStdString();
  // The refused directory did not end the session: the next step works without a new logon.
  session->SetServerDirectoryPathName("/QLX3742/firmware");
  ASSERT_TRUE(step([&] { session->ChangeDir(); }));
  session->SetLocalDirectoryPathName(folder);
  // Joined to the local folder, these names would lead beside it, above it or into a subfolder, so
  // the session has to refuse them as file names.
  for (const char* name : {"../qlx3742fw126.hex", "..", "a/b"}) {
    session->AddFileName(name);
    ASSERT_TRUE(step([&] { session->GetSingleFile(); }));
    EXPECT_TRUE(last().startsWith("error: Not a file name")) << name;
  }
  // The image on the server is valid, so only the refusal by this check can make the transfer
  // fail.
  session->SetLandingCheck([](const QString&, const QString&) { return false; });
  session->AddFileName("qlx3742fw126.hex");
  ASSERT_TRUE(step([&] { session->GetSingleFile(); }));
  EXPECT_EQ(last(), "error: Transfer of qlx3742fw126.hex failed: the file was refused");
  // An empty function removes the check, so the next failure comes from the missing file alone.
  session->SetLandingCheck({});
  session->AddFileName("qlx3742fw999.hex");
  ASSERT_TRUE(step([&] { session->GetSingleFile(); }));
  EXPECT_TRUE(last().startsWith("error: Transfer of qlx3742fw999.hex failed")) << last().toStdString();
  EXPECT_TRUE(entriesOf(folder).isEmpty());
  // Looks in the parent folder as well, where the name with "../" would have landed.
  EXPECT_FALSE(QFileInfo::exists(QFileInfo(folder).dir().absolutePath() + "/qlx3742fw126.hex"));
}

TEST_F(FtpKitTest, ASilentServerEndsTheStepAfterTheTimeOut) {
  // The connection itself succeeds, but no greeting ever follows, so only the session's own
  // time-out can end the step.
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
  session->SetLoginInfo(QString("127.0.0.1:%1").arg(silent.serverPort()), "anonymous", "x@y");
  session->SetTimeoutSeconds(1);
  QElapsedTimer clock;
  clock.start();
  // The limit of 8 seconds lies above the 5 checked below, so a late time-out is measured rather
  // than cut off.
  ASSERT_TRUE(step([&] { session->Logon(); }, 8000));
  EXPECT_TRUE(last().startsWith("error: Logon failed")) << last().toStdString();
  // Slightly less than the 1 second set, to leave room for a timer that fires a little early.
  EXPECT_GE(clock.elapsed(), 900);
  EXPECT_LT(clock.elapsed(), 5000);
}

// ---- the road ----

class FtpRoadTest : public FilesTest {
protected:
  // The road keeps state outside the window: mRETR, the session in FTP::Session and the server's
  // address in the preferences. SetUp and TearDown put these back, or the result of a test would
  // hang on the one before it.
  void SetUp() override {
    FilesTest::SetUp();
    Globals::mRETR = false;  // as the program starts
    writeFile(inFolder("qlx3742fw125.hex"), validImage(0x25));
    // Rescans after the image is written, so that the window knows 1.25 as the version to compare
    // the server's images with.
    window->Checklocalfiles();
  }
  void TearDown() override {
    // Deleting a null pointer does nothing, so it does not matter whether the session is already
    // gone.
    delete FTP::Session.data();
    EasyPrefs::Reset();
    FilesTest::TearDown();
  }
  void startServer() { startServer(FtpTestServer::Options()); }
  void startServer(const FtpTestServer::Options& options) {
    ASSERT_TRUE(server.start(options));
    EasyPrefs::SetPrefString("FirmwareServer", server.url());
  }
  // Built from the server's plain address, not from the preference, so it also fits when the
  // preference holds a name and password.
  QString connecting() const {
    return "Connecting to " + server.url() + ". Please be patient, this takes a few seconds.";
  }
  // Runs events until the road's last logoff has reached the server.
  bool loggedOff() {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000) {
      // For an empty log the index is -1, and value() then gives an empty string instead of
      // failing, so the wait simply goes on.
      if (server.commands().value(server.commands().size() - 1) == "QUIT") return true;
      runEventsFor(10);
    }
    return false;
  }
  FtpTestServer server;
};

TEST_F(FtpRoadTest, ANewerImageAndTheNotesAreCopiedThenTheDeviceIsReported) {
  startServer();
  server.put("qlx3742fw125.hex", validImage(0x25));
  server.put("qlx3742fw126.hex", validImage(0x26));
  server.put("qlx3742fwnotes.rtf", releaseNotes());
  connectAmplifier("01.25");
  NoticeWatcher notices(status);
  // Switched off by hand, since the button action is bypassed; the road has to switch it on again
  // at its end, which is checked below.
  window->CopyNewFilesButton()->setEnabled(false);
  window->DoMacDownload();
  // Unlike the curl road, this one names the folder in its total, reports the device's revision
  // and address, and shows no closing "Ready".
  EXPECT_EQ(status.lines(),
            QStringList({connecting(), "Connected to Brantoke server.", "Copying files to \"" + folder + "\"",
                         "Copied \"qlx3742fw126.hex\" from Brantoke", "Copied \"qlx3742fwnotes.rtf\" from Brantoke",
                         "Copied 2 files from Brantoke to \"" + folder + "\"",
                         QString("QLX3742 MCU revision 01.25. Network 127.0.0.1:%1.").arg(sim.tcpPort()),
                         "New firmware is available for your QLX3742"}));
  EXPECT_EQ(readFile(inFolder("qlx3742fw126.hex")), validImage(0x26));
  EXPECT_EQ(readFile(inFolder("qlx3742fwnotes.rtf")), releaseNotes());
  EXPECT_EQ(entriesOf(folder), QStringList({"qlx3742fw125.hex", "qlx3742fw126.hex", "qlx3742fwnotes.rtf"}));
  EXPECT_EQ(window->MCUinstalledText()->text(), "01.25");
  EXPECT_EQ(window->MCUavailableText()->text(), "01.26");
  EXPECT_TRUE(window->SendQLX3742Button()->isEnabled());
  EXPECT_EQ(notices.shown, 1);
  EXPECT_TRUE(window->CopyNewFilesButton()->isEnabled());
  EXPECT_TRUE(loggedOff());

  // A second copy in the same run of the program says where it copies to no more.
  QFile::remove(inFolder("qlx3742fw126.hex"));
  // With 1.26 removed, the rescan brings the known version back to 1.25; otherwise the second run
  // would find nothing newer.
  window->Checklocalfiles();
  status.clear();
  window->DoMacDownload();
  EXPECT_TRUE(status.lines().contains("Copied \"qlx3742fw126.hex\" from Brantoke"));
  EXPECT_TRUE(status.lines().filter("Copying files to").isEmpty());
}

// The road's log once showed the server's address with its password, and its verbose lines the PASS command.
TEST_F(FtpRoadTest, APasswordInTheServersAddressShowsNowhere) {
  FtpTestServer::Options options;
  options.user = "bob:s3cret";
  startServer(options);
  EasyPrefs::SetPrefString("FirmwareServer", "ftp://bob:s3cret@" + server.url().mid(6));
  // This preference holds the same word as the password in the address, so one search of the log
  // covers both.
  EasyPrefs::SetPrefString("FTPPassword", "mail@s3cret.example");
  server.put("qlx3742fw126.hex", validImage(0x26));
  server.put("qlx3742fwnotes.rtf", releaseNotes());
  connectAmplifier("01.25");
  NoticeWatcher notices(status);
  Globals::m_Verbose = true;
  window->DoMacDownload();
  EXPECT_TRUE(loggedOff());
  EXPECT_EQ(readFile(inFolder("qlx3742fw126.hex")), validImage(0x26));
  const QStringList lines = status.lines();
  EXPECT_TRUE(lines.contains(connecting())) << lines.join('\n').toStdString();
  // Makes sure the verbose lines did arrive, so that the empty searches below mean something.
  EXPECT_TRUE(lines.filter("USER ").size() > 0) << lines.join('\n').toStdString();
  EXPECT_TRUE(lines.filter("s3cret").isEmpty()) << lines.join('\n').toStdString();
  EXPECT_TRUE(lines.filter("PASS").isEmpty()) << lines.join('\n').toStdString();
}

TEST_F(FtpRoadTest, NothingNewerMeansNoFetchAndTheSessionEnds) {
  startServer();
  // The leading zero does not make it newer: 0125 is the same number as the folder's 125.
  server.put("qlx3742fw0125.hex", validImage(0x25));
  connectAmplifier("01.25");
  window->DoMacDownload();
  EXPECT_EQ(status.lines(), QStringList({connecting(), "Connected to Brantoke server.",
                                         "Your folder has the most recent QLX3742 firmware files from Brantoke.",
                                         QString("QLX3742 MCU revision 01.25. Network 127.0.0.1:%1.").arg(sim.tcpPort())}));
  EXPECT_TRUE(server.commands().filter("RETR").isEmpty());
  // The session is logged off even when there was nothing to fetch.
  EXPECT_TRUE(loggedOff());
}

TEST_F(FtpRoadTest, AFileCutShortOrABadImageIsTriedThreeTimesAndNeverLands) {
  struct Case {
    const char* name;
    bool cut;
    QByteArray image;
    QStringList lines;
    QStringList entries;
  };
  // Each of the three tries verifies the image anew and shows the same four lines, so twelve lines
  // come before the single "Unable to copy".
  QStringList badImage;
  for (int attempt = 0; attempt < 3; ++attempt)
    badImage << "End File record was not found" << "Expected start character \":\" not found"
             << "\"qlx3742fw126.hex\" verification failed" << "Deleted file \"qlx3742fw126.hex\"";
  // A cut transfer never gets as far as verification, so its tries leave no lines of their own,
  // only the final one for each file.
  const Case cases[] = {
      {"the server cuts every file short", true, validImage(0x26),
       {"Unable to copy file \"qlx3742fw126.hex\"", "Unable to copy file \"qlx3742fwnotes.rtf\""},
       {"qlx3742fw125.hex"}},
      {"the image has no end record", false, imageWithoutEnd(),
       badImage + QStringList{"Unable to copy file \"qlx3742fw126.hex\"", "Copied \"qlx3742fwnotes.rtf\" from Brantoke"},
       {"qlx3742fw125.hex", "qlx3742fwnotes.rtf"}},
  };
  connectAmplifier("01.30");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FtpTestServer one;
    ASSERT_TRUE(one.start({.cut = c.cut, .listing = {}}));
    EasyPrefs::SetPrefString("FirmwareServer", one.url());
    one.put("qlx3742fw126.hex", c.image);
    one.put("qlx3742fwnotes.rtf", releaseNotes());
    QFile::remove(inFolder("qlx3742fwnotes.rtf"));
    // Puts the road in the state of a later copy, in which it leaves out the "Copying files to"
    // line; the expected lists therefore do not contain it.
    Globals::mRETR = true;
    status.clear();
    window->DoMacDownload();
    QStringList lines = status.lines();
    // The line is built from this round's server, because the fixture's own server is never
    // started here and connecting() would name the wrong port.
    lines.removeAll("Connecting to " + one.url() + ". Please be patient, this takes a few seconds.");
    lines.removeAll("Connected to Brantoke server.");
    lines.removeAll(QString("QLX3742 MCU revision 01.30. Network 127.0.0.1:%1.").arg(sim.tcpPort()));
    QStringList expected = c.lines;
    // A second entry means that the notes landed beside image 1.25. Only then is there a total, as
    // nothing copied gives no such line.
    if (c.entries.size() > 1) expected << "Copied 1 files from Brantoke to \"" + folder + "\"";
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(entriesOf(folder), c.entries);
    EXPECT_EQ(one.commands().filter("RETR").size(), 4) << "three tries of the image, one of the notes";
  }
}

TEST_F(FtpRoadTest, AFailedStepShowsItsMessageAndEndsTheRoad) {
  connectAmplifier("01.25");
  // No server at all.
  {
    FtpTestServer gone;
    ASSERT_TRUE(gone.start());
    EasyPrefs::SetPrefString("FirmwareServer", gone.url());
    gone.stop();
  }
  window->CopyNewFilesButton()->setEnabled(false);
  window->DoMacDownload();
  // A failed step speaks through a message box, so the text is looked for in messages and not in
  // the status lines.
  EXPECT_EQ(messages, QStringList{"Logon to Brantoke FTP server failed"});
  EXPECT_TRUE(window->CopyNewFilesButton()->isEnabled());
  EXPECT_TRUE(sim.receivedBytes().isEmpty()) << "no device report after a failed step";

  // A server without the firmware folder: the session is still logged off.
  messages.clear();
  startServer();
  // start() creates this folder, so it can only be removed afterwards. The logon then still
  // succeeds, and the change of directory is the step that fails.
  QDir(server.root() + "/QLX3742/firmware").removeRecursively();
  window->DoMacDownload();
  EXPECT_EQ(messages, QStringList{"Could not find /QLX3742/firmware directory on Brantoke server"});
  EXPECT_TRUE(loggedOff());
  EXPECT_EQ(entriesOf(folder), QStringList{"qlx3742fw125.hex"});
}

TEST(FtpStatusSink, FormatsByteCountsInTheirUnit) {
  // Built with a null pointer, as FormatBytes needs only its argument.
  const FTPStatusClass sink(nullptr);
  // Each unit begins one byte above its limit: 1048576 bytes are still "1024 KB", one more gives
  // "1.0 MB", and 1024 bytes stay bytes while 1025 become "1 KB". Megabytes have one decimal, so
  // 1572865 / 1048576 shows as 1.5; kilobytes have none.
  EXPECT_EQ(sink.FormatBytes(1048576 + 1), "1.0 MB");
  EXPECT_EQ(sink.FormatBytes(1572864 + 1), "1.5 MB");
  EXPECT_EQ(sink.FormatBytes(1048576), "1024 KB");
  EXPECT_EQ(sink.FormatBytes(1025), "1 KB");
  EXPECT_EQ(sink.FormatBytes(1024), "1024 bytes");
  EXPECT_EQ(sink.FormatBytes(0), "0 bytes");
}

}  // namespace
}  // namespace files
