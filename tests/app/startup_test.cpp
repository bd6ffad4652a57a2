// The program's start and end against a real preferences file in a home of its own: the three roads out of the
// open event, the saved settings, the serial and network links, and the close that writes the file.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QSerialPort>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/AboutWindow.h"
#include "core/App.h"
#include "core/EasyPrefs.h"
#include "core/Globals.h"
#include "core/HelpSettings.h"
#include "app/LicenseAgreement.h"
#include "app/LicenseView.h"
#include "app/MenuBar1.h"
#include "app/Window1.h"
#include "config/ConfigState.h"
#include "config/ProgressWin.h"
#include "firmware/FirmwareState.h"
#include "link/DataIO.h"
#include "link/LinkMessages.h"
#include "link/LinkState.h"
#include "panel/Operate.h"
#include "platform/ModalMessage.h"
#include "platform/SerialPorts.h"
#include "platform/SharedInstance.h"
#include "platform/UniHelp.h"
#include "platform/Waits.h"
#include "sim/AmpSimulator.h"
#include "support/Desktop.h"
#include "support/FileSizeLimit.h"
#include "support/FirstRun.h"
#include "support/TempHome.h"
#include "ui/FormKit.h"

namespace {

using Pairs = QList<std::pair<QString, QString>>;

QString shippedHelpFolder() { return QDir(qEnvironmentVariable("QLX_BIN_DIR")).filePath("Help"); }

QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Like the file itself, lines are taken two at a time: "First\n1\n" gives one pair, and the empty
// piece after the last line feed is left out. Text without a line feed, such as the unreadable
// marker, gives no pairs.
Pairs pairsOf(const QByteArray& text) {
  const QStringList lines = QString::fromUtf8(text).split(u'\n');
  Pairs pairs;
  for (int i = 0; i + 1 < lines.size(); i += 2) pairs.append({lines[i], lines[i + 1]});
  return pairs;
}

// With no window open, existing() is null and the delete does nothing. Afterwards the next
// Window1::instance() builds a new window and runs the whole start-up again.
void deleteMainWindow() { delete SharedInstance<Window1>::existing(); }

// The start-up runs inside Window1::instance(), so a test first writes the preferences and sets
// ports, help folder and answer, and then asks for the window. The hooks stand in for message
// boxes, the program's end and the system's port list, so the tests can look at what would have
// happened.
class StartupTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The old window goes before the store is reset, so the next start meets neither a window nor
    // values from an earlier test.
    deleteMainWindow();
    EasyPrefs::Reset();
    Globals::m_FolderPath.clear();
    Globals::m_ConfigFolderPath.clear();
    Globals::m_FirmwareStatus = QStringLiteral("Unknown");
    // This hook and the next add to one list, so a test sees all messages in the order they came.
    setModalMessageHook([this](const QString& text) { messages << text; });
    setLinkMessageHook([this](LinkMessageKind, const QString& text) { messages << text; });
    // Records the exit code, so a start-up that ends the program does not end the test run.
    App::setQuitHandler([this](int code) { quitCodes << code; });
    // The list is read anew at each call, so a test can change ports between two windows.
    setSerialPortListHook([this] { return ports; });
  }
  // The window is deleted while the hooks still work. They hold a pointer to this fixture and so
  // must be cleared before it is gone. The globals go back to plain values because later tests
  // share them.
  void TearDown() override {
    deleteMainWindow();
    EasyPrefs::Reset();
    // Undoes askForTermsInTheirWindow, so that tests after this one are not stopped by the
    // agreement window.
    agreeToTermsWithoutAsking();
    setModalMessageHook({});
    setLinkMessageHook({});
    App::setQuitHandler({});
    setSerialPortListHook({});
    // One test points this at an empty folder; the shipped one has to be back for the tests that
    // follow.
    Globals::appHelpFolder = shippedHelpFolder();
    Globals::m_Networked = false;
    Globals::m_Verbose = false;
    Globals::m_AdvancedMode = false;
    Globals::m_TabPanel = 0;
    Globals::m_FolderPath.clear();
    Globals::m_ConfigFolderPath.clear();
  }

  QString prefsPath() const { return home.configPath() + "/.QLX3742UtilPrefs"; }
  QString homeFolder(const QString& relative) const { return QDir(home.path()).filePath(relative); }
  void writePrefs(const QByteArray& text) {
    QFile file(prefsPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }

  // Answers the real agreement window with Yes or No once it is up, noting that it was asked
  // and whether the main window was hidden meanwhile.
  void answerTermsInTheirWindow(bool agree) {
    askForTermsInTheirWindow();
    asked = false;
    // The parent is a member of the fixture, so a timer whose window never comes up is deleted
    // with the test.
    auto* answer = new QTimer(&timers);
    // The agreement is asked while Window1::instance() is still running, so the test cannot press
    // a button after that call. The timer looks every 5 ms until the window is visible, and stops
    // before the click so that it answers just once.
    QObject::connect(answer, &QTimer::timeout, answer, [this, answer, agree] {
      LicenseAgreement* terms = SharedInstance<LicenseAgreement>::existing();
      if (!terms || !terms->isVisible()) return;
      answer->stop();
      asked = true;
      const Window1* window = SharedInstance<Window1>::existing();
      // True when the main window exists but is not shown; with no main window at all it stays
      // false.
      mainHiddenWhileAsked = window && !window->isVisible();
      (agree ? terms->PushButton1() : terms->PushButton2())->click();
    });
    answer->start(5);
  }

  TempHome home;
  QObject timers;
  QStringList ports;
  QStringList messages;
  QList<int> quitCodes;
  bool asked = false;
  bool mainHiddenWhileAsked = false;
};

TEST_F(StartupTest, MissingTermsInTheHelpFolderEndTheProgramAfterAQuarterSecondTouchingNothing) {
  QTemporaryDir emptyHelp;
  Globals::appHelpFolder = emptyHelp.path();
  // These settings record an earlier agreement, so the missing licence text is the one reason left
  // for the program to end.
  const QByteArray earlier = "Tab\n3\nFirst\n1\nwinTOP\n40\n";
  writePrefs(earlier);
  QElapsedTimer clock;
  clock.start();
  Window1* window = Window1::instance();
  // The window is parked far below the screen while the start-up waits. instance() has already
  // returned with mStartup still set, and the message and the quit come later from the event loop.
  EXPECT_EQ(window->contentGeometry().top(), 10000);
  EXPECT_TRUE(window->mStartup);
  EXPECT_TRUE(messages.isEmpty());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !quitCodes.isEmpty(); }, 2000));
  // The clock was started before the window was built, so the quarter second has passed in any
  // case; the upper limit is the 2000 ms of the wait.
  EXPECT_GE(clock.elapsed(), 250);
  EXPECT_EQ(messages, QStringList({"ERROR: The HELP folder must be in the\nsame location as the QLX3742 Utility app."}));
  EXPECT_EQ(quitCodes, QList<int>({0}));

  window->close();  // whatever closes it at the end stores nothing
  EXPECT_EQ(readAll(prefsPath()), earlier);
  // The store was never bound to its file, so the close has nowhere to write and the earlier
  // settings survive.
  EXPECT_TRUE(EasyPrefs::prefFilePath().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(homeFolder("Brantoke")));
}

TEST_F(StartupTest, DecliningTheTermsAtTheFirstRunQuitsAndAsksAgainNextTime) {
  // The second run shows that a refusal leaves nothing behind that would count as an agreement.
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    answerTermsInTheirWindow(false);
    quitCodes.clear();
    Window1* window = Window1::instance();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(mainHiddenWhileAsked);
    EXPECT_EQ(quitCodes, QList<int>({0}));
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->m_Agree);
    EXPECT_FALSE(window->mStartup);
    EXPECT_FALSE(QFileInfo::exists(homeFolder("Brantoke")));
    // Holds whether or not the file exists, since the marker for an unreadable file gives no
    // pairs.
    EXPECT_FALSE(pairsOf(readAll(prefsPath())).contains({"First", "1"}));
    // A new window and an emptied store stand in for starting the program afresh.
    deleteMainWindow();
    EasyPrefs::Reset();
  }
}

TEST_F(StartupTest, AgreeingAtTheFirstRunCreatesTheFoldersAndTheCloseWritesEverySetting) {
  // Arranged before the window is asked for, because the question comes up during that call.
  answerTermsInTheirWindow(true);
  Window1* window = Window1::instance();
  EXPECT_TRUE(asked);
  EXPECT_TRUE(mainHiddenWhileAsked);
  EXPECT_TRUE(quitCodes.isEmpty());
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->mStartup);
  EXPECT_EQ(window->windowTitle(), "Brantoke QLX3742 Utility Revision 1.25.7.17");

  // The paths are kept with their closing slash, so the expected text carries it too.
  const QString firmware = homeFolder("Brantoke/QLX3742_Firmware") + "/";
  const QString configuration = homeFolder("Brantoke/QLX3742_Configuration") + "/";
  EXPECT_TRUE(QFileInfo(firmware).isDir());
  EXPECT_TRUE(QFileInfo(configuration).isDir());
  EXPECT_EQ(Globals::m_FolderPath, firmware);
  EXPECT_EQ(Globals::m_ConfigFolderPath, configuration);
  EXPECT_EQ(window->FolderPath()->text(), firmware);
  // The time of day is matched by pattern and the rest of the first log line literally, up to its
  // line feed.
  EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d Brantoke QLX3742 Utility for Linux Revision 1.25.7.17\n$")
                  .match(window->StatusField()->text())
                  .hasMatch())
      << window->StatusField()->text().toStdString();
  for (int i = 0; i < 16; ++i) EXPECT_EQ(window->CommandMacroButton(i)->text(), QString("Macro %1").arg(i + 1));
  // The port list is empty here, so no port is selected and the Port page stays in front.
  EXPECT_EQ(window->m_Port, -1);
  EXPECT_EQ(window->TabPanel1()->value(), 0);
  EXPECT_EQ(Globals::m_TabPanel, 0);
  EXPECT_FALSE(window->Serial1()->isOpen());
  EXPECT_EQ(Operate::s_rgwCapacitors, QList<qint64>({8, 22, 39, 82, 180, 330, 680, 1360}));
  EXPECT_EQ(Operate::s_rgwInductors, QList<qint64>({50, 110, 230, 480, 1000, 2100, 4400}));
  // Goes through every push button of the window, so one with another height or text size is
  // reported by name.
  for (PushButton* button : window->controls().all<PushButton>()) {
    EXPECT_EQ(button->height(), 25) << button->name().toStdString();
    EXPECT_EQ(button->textSize(), 12) << button->name().toStdString();
  }
  for (Label* label : window->controls().all<Label>()) EXPECT_EQ(label->textSize(), 11) << label->name().toStdString();

  // Taken before the close, as the shutdown stores the place the window has at that moment.
  const QRect place = window->contentGeometry();
  window->close();
  Pairs expected = {{"PortCheck", "false"},
                    {"PortField", "/dev/ttyUSB0"},
                    {"winLEFT", QString::number(place.left())},
                    {"winWIDTH", QString::number(place.width())},
                    {"winTOP", QString::number(place.top())},
                    {"winHEIGHT", QString::number(place.height())},
                    {"First", "1"},
                    {"Tab", "0"},
                    {"FolderPath", firmware},
                    {"ConfigFolderPath", configuration},
                    {"FaultFolderPath", ""},
                    {"Port", "-1"},
                    {"PortName", ""},
                    {"Verbose", "false"},
                    {"AdvancedMode", "false"}};
  for (int n = 1; n <= 16; ++n) expected.append({QString("Macro%1Button").arg(n), QString("Macro %1").arg(n)});
  for (int n = 1; n <= 16; ++n) expected.append({QString("Macro%1Command").arg(n), ""});
  const Pairs written = pairsOf(readAll(prefsPath()));
  // The Port page's own close handlers store the network settings before the shutdown's keys,
  // so they reach the file too.
  expected = Pairs{{"Network", "false"}, {"NetworkIP", "192.168.1.100"}, {"NetworkPort", "1500"}} + expected;
  // Lists of pairs compare in order, so a key that is missing, surplus or out of place fails.
  EXPECT_EQ(written, expected);
  // pairsOf reads the same pairs whether or not the last, empty value has its own line feed, so
  // that is checked on the raw bytes.
  EXPECT_TRUE(readAll(prefsPath()).endsWith("Macro16Command\n\n"));
}

// A place saved on a monitor that is no longer there: the window and its menu would be out of reach.
TEST_F(StartupTest, ASavedPlaceOffEveryScreenGivesWayToTheDefaultPlace) {
  // The laptop's screen spans x from 0 to 1599 and the monitor's from 1600 to 3519. A left edge of
  // 2000 is thus out of reach on the laptop alone but stays where it is with the monitor present,
  // and 900 + 600 = 1500 fits the laptop.
  const ScreenArea laptop{{0, 0, 1600, 900}, {0, 0, 1600, 870}};
  const ScreenArea monitor{{1600, 0, 1920, 1080}, {1600, 0, 1920, 1080}};
  struct Case {
    QList<ScreenArea> screens;
    QByteArray left;
    QRect opened;
  };
  const Case cases[] = {
      {{laptop}, "2000", {500, 180, 600, 540}},  // (1600 - 600) / 2, 540 / 3
      {{laptop, monitor}, "2000", {2000, 100, 600, 540}},
      {{laptop}, "900", {900, 100, 600, 540}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screens.size());
    SCOPED_TRACE(c.left.toStdString());
    deleteMainWindow();
    EasyPrefs::Reset();
    // Must be in place before the window opens, because the saved place is judged against the
    // screens during the start-up. It lasts for one round.
    uitest::ScreenLayout layout(c.screens);
    writePrefs("First\n1\nwinLEFT\n" + c.left + "\nwinTOP\n100\nwinWIDTH\n600\nwinHEIGHT\n540\n");
    Window1* window = Window1::instance();
    EXPECT_EQ(window->contentGeometry(), c.opened);
  }
}

TEST_F(StartupTest, SavedSettingsReachTheWindowAndALaterRunAsksNothing) {
  writePrefs("First\n1\nVerbose\nTRUE\nAdvancedMode\ntrue\nTab\n3\n"
             "FolderPath\n/gone/fw:old/\nwinLEFT\n40\nwinTOP\n70\nwinWIDTH\n700\nwinHEIGHT\n560\n"
             "Macro1Button\nTune\nMacro16Button\nLast\nMacro2Command\n^an;\n");
  // The answer is armed although no question should come. Should the terms appear after all, they
  // are answered and noted in asked, and the test fails instead of hanging.
  answerTermsInTheirWindow(true);
  Window1* window = Window1::instance();
  EXPECT_FALSE(asked);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(Globals::m_Verbose);
  // The saved Verbose value ticks the Trace entry, while Verbose Logging starts unticked.
  EXPECT_TRUE(window->ViewTraceMenu()->isChecked());
  EXPECT_FALSE(window->ViewVerboseLogging()->isChecked());
  EXPECT_TRUE(Globals::m_AdvancedMode);
  EXPECT_TRUE(window->ViewAdvancedMode()->isChecked());
  // isHidden looks at the control's own state, so the check holds even when its page is not the
  // one in front.
  EXPECT_FALSE(window->OperateCBTXSide()->isHidden());
  // A saved folder that no longer exists gives way to the default one.
  EXPECT_EQ(Globals::m_FolderPath, QDir::homePath() + "/Brantoke/QLX3742_Firmware/");
  // The folder field must show the replacement path, not the saved one that was turned down.
  EXPECT_EQ(window->FolderPath()->text(), Globals::m_FolderPath);
  EXPECT_EQ(window->contentGeometry(), QRect(40, 70, 700, 560));
  EXPECT_EQ(window->CommandMacroButton(0)->text(), "Tune");
  // Button names and commands are independent: the second macro has a saved command but no saved
  // name, so it keeps its numbered default.
  EXPECT_EQ(window->CommandMacroButton(1)->text(), "Macro 2");
  EXPECT_EQ(window->CommandMacroButton(15)->text(), "Last");
  EXPECT_EQ(window->mCommandMacroCommandText.value(1), "^an;");
  // No port known: the Port page, and the page recorded is the page shown.
  EXPECT_EQ(window->TabPanel1()->value(), 0);
  EXPECT_EQ(Globals::m_TabPanel, 0);
}

// The serial roads, each with the port list the system would give.
TEST_F(StartupTest, SerialLinkOpensTheSavedPortAndShowsTheSavedPage) {
  // The simulator offers a pseudo-terminal that can really be opened, while the ttyFAKE names
  // exist just in the port list.
  AmpSimulator sim;
  ASSERT_TRUE(sim.startPty());
  // opened tells whether the link is up, selected is the menu row expected in m_Port as well, and
  // page is the page shown at the end.
  struct Case {
    const char* what;
    QStringList ports;
    QByteArray prefs;
    bool opened;
    int selected;
    int page;
    QStringList messages;
  };
  // Every case saves page 3, so a page of 0 means that the start-up turned away from the saved
  // one.
  const QByteArray saved = "First\n1\nTab\n3\n";
  // Selecting and opening are separate results. In the second case the saved name selects row 1
  // but the typed device is opened. A listed port that fails to open, or one called modem, still
  // counts as selected and keeps page 3. With no match the row is -1 and the Port page comes up.
  const Case cases[] = {
      {"the saved name in other letter case", {"/dev/ttyFAKE0", sim.ptyPath()},
       saved + "PortName\n" + sim.ptyPath().toUpper().toUtf8() + "\n", true, 1, 3, {}},
      {"a typed device instead of the listed port", {"/dev/ttyFAKE0", "/dev/ttyFAKE1"},
       saved + "PortName\n/dev/ttyfake1\nPortCheck\ntrue\nPortField\n" + sim.ptyPath().toUtf8() + "\n", true, 1, 3, {}},
      {"a listed port that will not open", {"/dev/ttyFAKE0"}, saved + "PortName\n/dev/ttyFAKE0\n", false, 0, 3,
       {"Error opening serial port"}},
      {"a port called modem", {"modem"}, saved + "PortName\nMODEM\n", false, 0, 3, {}},
      {"no saved port among the listed ones", {sim.ptyPath()}, saved + "PortName\n/dev/ttyUSB7\n", false, -1, 0, {}},
      {"no serial ports at all", {}, saved + "PortName\n/dev/ttyUSB0\n", false, -1, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    deleteMainWindow();
    EasyPrefs::Reset();
    messages.clear();
    // Set before the window is made, since its start-up fills the port menu from this list.
    ports = c.ports;
    writePrefs(c.prefs);
    Window1* window = Window1::instance();
    EXPECT_EQ(window->Serial1()->isOpen(), c.opened);
    // The device actually opened is compared, because in the typed-device case it differs from the
    // name in the menu.
    if (c.opened) EXPECT_EQ(window->DataIO1()->SerialPort, sim.ptyPath());
    EXPECT_EQ(window->SerialPortMenu()->listCount(), c.ports.size());
    EXPECT_EQ(window->SerialPortMenu()->listIndex(), c.selected);
    EXPECT_EQ(window->m_Port, c.selected);
    EXPECT_EQ(window->TabPanel1()->value(), c.page);
    EXPECT_EQ(Globals::m_TabPanel, c.page);
    EXPECT_EQ(messages, c.messages);
    EXPECT_FALSE(window->mStartup);
  }
}

// The box of a failed open says no more than that; the activity log keeps the device and the
// reason. The typed-device controls keep their values and stay hidden, the focus out of them.
TEST_F(StartupTest, ASerialPortThatWillNotOpenIsNamedWithTheSystemsReasonInTheLog) {
  struct Case {
    QByteArray prefs;
    QString line;
  };
  // In the second case the log must name the typed device, since that is the one tried, although
  // the menu goes on showing the listed port.
  const Case cases[] = {
      {"PortName\n/dev/ttyFAKE0\n", "Unable to open serial port /dev/ttyFAKE0: No such file or directory"},
      {"PortName\n/dev/ttyFAKE0\nPortCheck\ntrue\nPortField\n/dev/ttyGONE3\n",
       "Unable to open serial port /dev/ttyGONE3: No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.toStdString());
    deleteMainWindow();
    EasyPrefs::Reset();
    messages.clear();
    ports = {"/dev/ttyFAKE0"};
    writePrefs("First\n1\n" + c.prefs);
    Window1* window = Window1::instance();
    EXPECT_EQ(messages, QStringList{"Error opening serial port"});
    QStringList lines = window->StatusField()->text().split('\n', Qt::SkipEmptyParts);
    // The time and the blank after it take nine characters, 8 + 1, and are cut off so that whole
    // lines can be compared.
    for (QString& line : lines) line = line.mid(9);  // after "hh:mm:ss "
    EXPECT_TRUE(lines.contains(c.line)) << lines.join(" | ").toStdString();
    EXPECT_EQ(window->SerialPortMenu()->text(), "/dev/ttyFAKE0");
    // isVisibleTo tells whether the control would show along with the window, whatever the state
    // of the window itself.
    EXPECT_FALSE(window->PortField()->isVisibleTo(window));
    EXPECT_FALSE(window->PortCheck()->isVisibleTo(window));
    EXPECT_FALSE(window->PortField()->hasFocus());
    EXPECT_FALSE(window->PortCheck()->hasFocus());
  }
}

TEST_F(StartupTest, NetworkLinkConnectsWhateverTheSerialPortsAre) {
  AmpSimulator sim;
  ASSERT_TRUE(sim.startTcp());
  const QByteArray network = "First\n1\nTab\n4\nNetwork\ntrue\nNetworkIP\n127.0.0.1\nNetworkPort\n";
  // No port, a modem and a port that cannot be opened: the network link must come up the same in
  // all three.
  for (const QStringList& list : {QStringList(), QStringList({"modem"}), QStringList({"/dev/ttyFAKE0"})}) {
    SCOPED_TRACE(list.join(",").toStdString());
    deleteMainWindow();
    EasyPrefs::Reset();
    messages.clear();
    ports = list;
    writePrefs(network + QByteArray::number(sim.tcpPort()) + "\n");
    Window1* window = Window1::instance();
    EXPECT_EQ(window->NetworkSocket()->state(), QAbstractSocket::ConnectedState);
    EXPECT_TRUE(window->NetworkCB()->value());
    EXPECT_EQ(window->IPField()->text(), "127.0.0.1");
    EXPECT_EQ(window->PortNumField()->text(), QString::number(sim.tcpPort()));
    // No message also shows that the listed serial port was not tried, because opening ttyFAKE0
    // would have reported an error.
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(window->TabPanel1()->value(), 4);
    EXPECT_EQ(Globals::m_TabPanel, 4);
  }

  deleteMainWindow();
  EasyPrefs::Reset();
  ports.clear();
  // Listening for a moment makes the system hand out a free port number. Once the server is closed
  // nothing answers there, so the connection is refused.
  QTcpServer refusing;
  ASSERT_TRUE(refusing.listen(QHostAddress::LocalHost));
  const quint16 refused = refusing.serverPort();
  refusing.close();
  writePrefs(network + QByteArray::number(refused) + "\n");
  Window1* window = Window1::instance();
  EXPECT_NE(window->NetworkSocket()->state(), QAbstractSocket::ConnectedState);
  EXPECT_EQ(window->m_Port, -1);
  // The failed connection gives up the saved page 4 in favour of the Port page.
  EXPECT_EQ(window->TabPanel1()->value(), 0);
  ASSERT_EQ(messages.size(), 1);
  // Just the beginning is compared, as the text after the address and port is not fixed here.
  EXPECT_TRUE(messages.first().startsWith("Server not found on 127.0.0.1:" + QString::number(refused)));
}

TEST_F(StartupTest, ACloseWhileAnOperationRunsEventsWaitsForItAndThenWritesThePreferences) {
  writePrefs("First\n1\n");
  Window1* window = Window1::instance();
  // Fires 20 ms into the 200 ms wait below, so the close arrives from inside a running operation.
  QTimer::singleShot(20, window, [window] { window->close(); });
  runEventsFor(200);  // an operation waiting for the amplifier, with events running
  EXPECT_EQ(SharedInstance<Window1>::existing(), window);
  EXPECT_TRUE(window->isVisible());
  // Nothing may be written yet: the file still has the two lines it started with.
  EXPECT_EQ(readAll(prefsPath()), QByteArray("First\n1\n"));

  // Becomes null by itself when the window is deleted, where the plain pointer would be left
  // dangling.
  const QPointer<Window1> closing = window;
  // The postponed close needs the event loop to go through, so the test runs events until the
  // shared window is gone, for at most a second.
  ASSERT_TRUE(QTest::qWaitFor([&] { return SharedInstance<Window1>::existing() == nullptr; }, 1000));
  EXPECT_TRUE(closing.isNull() || !closing->isVisible());  // a closed window goes soon after
  EXPECT_TRUE(pairsOf(readAll(prefsPath())).contains({"Tab", "0"}));
}

// A disk that filled after the start: the close once emptied the file and ended in silence.
TEST_F(StartupTest, AFailedWriteAtTheCloseIsShownAndLeavesTheOldFileWhole) {
  const QByteArray old = "First\n1\nTab\n2\n";
  writePrefs(old);
  Window1* window = Window1::instance();
  // Messages from the start-up are dropped, so what is compared below comes from the close alone.
  messages.clear();
  {
    // The limit covers just the close; the file is read again after it has been lifted.
    FileSizeLimit full(8);
    window->close();
  }
  EXPECT_EQ(messages, QStringList{"Unable to save the preferences file " + prefsPath() + ": File too large"});
  EXPECT_EQ(readAll(prefsPath()), old);
}

// A closed main window is forgotten and deleted too, outside the loop that closed it: opened and
// closed twice, none is left over.
TEST_F(StartupTest, AClosedMainWindowIsDeleted) {
  writePrefs("First\n1\n");
  for (int round = 0; round < 2; ++round) {
    QPointer<Window1> window = Window1::instance();
    window->close();
    // The shared pointer is cleared at once, so another instance() call would build a new window,
    // while the closed one lives on until its deferred deletion.
    EXPECT_EQ(SharedInstance<Window1>::existing(), nullptr);
    ASSERT_FALSE(window.isNull()) << "deleted inside the close";
    // Delivers the pending deletion by hand, since no event loop runs in this test to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EasyPrefs::Reset();
  }
  int mainWindows = 0;
  // Each comparison adds 1 for a main window and 0 for anything else, and closed but undeleted
  // windows would be counted too.
  for (QWidget* widget : QApplication::topLevelWidgets()) mainWindows += qobject_cast<Window1*>(widget) != nullptr;
  EXPECT_EQ(mainWindows, 0);
}

TEST_F(StartupTest, ACloseLetsARunningPollPassEndForAboutOneSecondAtMost) {
  writePrefs("First\n1\n");
  Window1* window = Window1::instance();
  window->OperatePollTimer()->setMode(Timer::ModeMultiple);
  // Nothing resets this flag, so the close has to give up waiting by itself.
  window->m_threadRunning = true;  // a pass that never ends
  QElapsedTimer clock;
  clock.start();
  window->close();
  // At least 900 ms shows that the close did wait for the pass; the upper bound leaves room for a
  // slow machine.
  EXPECT_GE(clock.elapsed(), 900);
  EXPECT_LT(clock.elapsed(), 3000);
  // Polling is switched off even though the pass never ended, and the settings are still written.
  EXPECT_EQ(window->OperatePollTimer()->mode(), Timer::ModeOff);
  EXPECT_TRUE(pairsOf(readAll(prefsPath())).contains({"Tab", "0"}));
}

TEST_F(StartupTest, QuitAndTheExitCommandEndThroughTheMainWindowsClose) {
  writePrefs("First\n1\n");
  Window1* window = Window1::instance();
  QTimer guard;  // ends the loop should the quit not do it
  guard.setSingleShot(true);
  // Exit code 1 marks a loop that had to be stopped from outside, so the check for 0 fails instead
  // of the test hanging.
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  guard.start(3000);
  // Posted so that it runs once exec() has begun. The shortcut reaches the program only through an
  // active window, hence the wait before the key press.
  QTimer::singleShot(0, window, [window] {
    window->activateWindow();
    if (QTest::qWaitForWindowActive(window)) QTest::keySequence(window, QKeySequence(QStringLiteral("Ctrl+Q")));
  });
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_EQ(SharedInstance<Window1>::existing(), nullptr);
  EXPECT_TRUE(pairsOf(readAll(prefsPath())).contains({"Tab", "0"}));

  deleteMainWindow();
  EasyPrefs::Reset();
  writePrefs("First\n1\nTab\n2\n");
  window = Window1::instance();
  // The menu command is dispatched here without an event loop, and the window is gone by the time
  // the call returns.
  MenuBar1::instance()->Dispatch(QStringLiteral("FileExit"));
  EXPECT_EQ(SharedInstance<Window1>::existing(), nullptr);
  EXPECT_TRUE(pairsOf(readAll(prefsPath())).contains({"Tab", "0"}));
}

// Ctrl+Q during a restore's writing pass: the progress window, which may not close before the
// restore has returned, had the quit given up, and the program stayed open after the restore.
TEST_F(StartupTest, CtrlQDuringARestoreEndsTheProgramOnceTheRestoreHasReturned) {
  writePrefs("First\n1\nTab\n3\n");
  Window1* window = Window1::instance();
  QTimer guard;  // ends the loop should the quit be lost
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  guard.start(3000);
  bool openWhileRunning = false;
  bool returned = false;
  QTimer::singleShot(0, window, [&] {
    // Marks an operation as running until the end of this lambda, which is what the quit has to
    // wait for.
    BusyScope restore;  // the writing pass runs events between its exchanges
    ProgressWin* progress = ProgressWin::instance();
    progress->show();
    // The key goes to the progress window, as that is the one in front during a restore.
    if (QTest::qWaitForWindowActive(progress)) QTest::keySequence(progress, QKeySequence(QStringLiteral("Ctrl+Q")));
    runEventsFor(300);
    // Noted after the quit has had 300 ms to act: the main window must still be there while the
    // operation runs.
    openWhileRunning = SharedInstance<Window1>::existing() == window && window->isVisible();
    // The operation closes its own progress window before it returns, so that no open window is
    // left to hold up the quit.
    progress->closeWindow();
    returned = true;
  });
  // A result of 0 means that the quit asked for during the restore was remembered; had it been
  // dropped, the guard would have ended the loop with 1.
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_TRUE(openWhileRunning);
  EXPECT_TRUE(returned);
  EXPECT_EQ(SharedInstance<Window1>::existing(), nullptr);
  EXPECT_TRUE(pairsOf(readAll(prefsPath())).contains({"Tab", "0"}));
}

TEST_F(StartupTest, TheCloseBoxEndsTheProgramWithTheAboutBoxLicenceAndHelpWindowsOpen) {
  writePrefs("First\n1\n");
  Window1* window = Window1::instance();
  QTimer guard;  // ends the loop should the close leave windows behind
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  guard.start(3000);
  QList<QPointer<QWidget>> others;  // a window that deletes itself on close counts as closed
  QTimer::singleShot(0, window, [window, &others] {
    MenuBar1::instance()->entry(QLatin1String("HelpAboutQLX3742Util"))->trigger();
    AboutWindow* about = SharedInstance<AboutWindow>::existing();
    // An early return leaves others empty, so the guard ends the loop and the size check fails.
    if (!about) return;
    // This button opens the licence window, which is looked up below.
    about->PushButton2()->click();
    MenuBar1::instance()->entry(QLatin1String("HelpQLX3742UtilHelp"))->trigger();
    if (!SharedInstance<LicenseView>::existing() || !programHelpEngine()->helpWindow()) return;
    others = {about, SharedInstance<LicenseView>::existing(), programHelpEngine()->helpWindow()};
    window->close();  // what the close box does
  });
  // A window still open could keep the loop from ending, and then the guard's exit code 1 would
  // show here.
  EXPECT_EQ(QCoreApplication::exec(), 0);
  // Asserted first because an empty list would let the loop below pass without checking anything.
  ASSERT_EQ(others.size(), 3);
  for (const QPointer<QWidget>& other : others)
    EXPECT_TRUE(!other || !other->isVisible()) << other->windowTitle().toStdString();
  EXPECT_EQ(SharedInstance<Window1>::existing(), nullptr);
}

}  // namespace
