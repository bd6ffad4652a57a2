// "Test Communications" on the main window against the simulator: what goes out, what the user is told, the Firmware page and the title.
#include <QTimer>

#include "WindowLinkFixture.h"
#include <QLabel>

#include "core/App.h"
#include "core/MyMsgBoxWin.h"
#include "link/LinkState.h"
#include "platform/ModalMessage.h"
#include "platform/SharedInstance.h"
#include "platform/Waits.h"

namespace {

QList<QByteArray> bytesList(std::initializer_list<const char*> items) {
  QList<QByteArray> out;
  for (const char* item : items) out.append(item);
  return out;
}

// This is the title's front once a device was found. The tests append the serial number in five
// digits and the port or address; a device that is not the amplifier gets a title with "Revision"
// and no serial number instead.
QString titleHead() { return QStringLiteral("Brantoke QLX3742 Utility v") + App::ShortVersion() + " - S/N "; }

}  // namespace

class ConnectionTest : public WindowLinkFixture {};

TEST_F(ConnectionTest, MainFirmwareAt115200IsSweptReadIdentifiedAndReported) {
  chooseSimulatorPort(115200);
  window->SendQLX3742Button()->setEnabled(false);
  sim.clearLog();
  pressTestCommunications();

  EXPECT_EQ(written(), bytesList({";;;", ";;;", "^rv;", "^sn;", "^I;"}));
  // There is one speed per entry of written(). The first ";;;" goes out at 230400 and gets
  // nothing, the second is answered at 115200, so the sweep stops there and the three commands
  // stay at that speed.
  EXPECT_EQ(writtenSpeeds(), (QList<int>{230400, 115200, 115200, 115200, 115200}));
  EXPECT_EQ(shown(LinkMessageKind::Notice),
            QStringList{"QLX3742 MCU revision 01.25. \nSerial port speed  115200 bps."});
  EXPECT_TRUE(shown(LinkMessageKind::Modal).isEmpty());
  EXPECT_EQ(status.lines(), QStringList{"QLX3742 MCU revision 01.25. Serial port speed  115200 bps."});
  EXPECT_EQ(window->MCUinstalledText()->text(), "01.25");
  EXPECT_TRUE(window->SendQLX3742Button()->isEnabled());
  EXPECT_EQ(window->windowTitle(), titleHead() + "01234 on " + sim.ptyPath() + " at 115200 bps");
  EXPECT_FALSE(window->mStartup);
}

TEST_F(ConnectionTest, TheTitleNamesTheTypedPathWhileItIsInUse) {
  sim.setBaudRate(115200);
  ASSERT_TRUE(sim.startPty());
  // The link gives the simulator's port a second name. Only a title built from the typed text, not
  // from the port behind it, passes the check at the end.
  const QString typed = home.path() + "/ttyQLX";
  ASSERT_TRUE(sim.setPtyLink(typed));
  // The path must be in the field before the box is ticked: ticking opens what the field holds,
  // and with an empty field it would only set the flag.
  window->PortField()->setText(typed);
  window->PortCheck()->setValue(true);
  ASSERT_TRUE(window->Serial1()->isOpen());
  pressTestCommunications();
  EXPECT_EQ(window->windowTitle(), titleHead() + "01234 on " + typed + " at 115200 bps");
}

TEST_F(ConnectionTest, BootLoaderAt38400AnswersTheFourthTrialAndOneIdentification) {
  chooseSimulatorPort(38400);
  sim.setMode(SimMode::BootLoader);
  // The boot loader is not asked for a serial number, so the title takes the one already held
  // here, padded to five digits: 77 gives 00077.
  Globals::m_SerialNumber = 77;
  window->SendQLX3742Button()->setEnabled(false);
  sim.clearLog();
  pressTestCommunications();
  ASSERT_TRUE(sim.waitUntilIdle(500));

  // Each ";;;" is a trial at another speed, the fourth at 38400. The single ^I; then settles that
  // this is the boot loader, and neither ^rv; nor ^sn; is sent.
  EXPECT_EQ(written(), bytesList({";;;", ";;;", ";;;", ";;;", "^I;"}));
  const QString text = "QLX3742 waiting for firmware load. Serial port speed 38400 bps";
  EXPECT_EQ(shown(LinkMessageKind::Notice), QStringList{text});
  EXPECT_EQ(status.lines(), QStringList{text});
  // The Firmware page shows "---" here and when nothing answers. "N/A" appears when something did
  // answer, but its revision reply or its identification did not fit.
  EXPECT_EQ(window->MCUinstalledText()->text(), "---");
  EXPECT_TRUE(window->SendQLX3742Button()->isEnabled());
  EXPECT_EQ(window->windowTitle(), titleHead() + "00077 on " + sim.ptyPath() + " at 38400 bps");
}

TEST_F(ConnectionTest, RevisionRepliesThatCannotBeReadShowNotAvailable) {
  chooseSimulatorPort(115200);
  struct Case {
    const char* name;
    QByteArray reply;
    const char* revision;
    bool sendEnabled;
  };
  // A readable revision has five characters between "^rv" and the semicolon: "01.25" fits, "1.25"
  // has four and "01.255" six. The case of the echoed letters does not matter.
  const Case cases[] = {
      {"echo in small letters", "^rv01.25;", "01.25", true},
      {"short payload", "^RV1.25;", "N/A", false},
      {"long payload", "^RV01.255;", "N/A", false},
      {"empty payload", "^RV;", "N/A", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answer("rv", c.reply);
    messages.clear();
    status.clear();
    pressTestCommunications();
    EXPECT_EQ(shown(LinkMessageKind::Notice),
              QStringList{QString("QLX3742 MCU revision %1. \nSerial port speed  115200 bps.").arg(c.revision)});
    EXPECT_EQ(window->MCUinstalledText()->text(), c.revision);
    // The button is not reset between cases. The first case leaves it enabled, so the second
    // proves that an unreadable revision turns it off.
    EXPECT_EQ(window->SendQLX3742Button()->isEnabled(), c.sendEnabled);
    EXPECT_EQ(window->windowTitle(), titleHead() + "01234 on " + sim.ptyPath() + " at 115200 bps");
  }
}

TEST_F(ConnectionTest, AMainFirmwareThatDoesNotIdentifyExactlyIsNotTheAmplifier) {
  chooseSimulatorPort(115200);
  // These are near misses: a small letter at full length, a missing digit, a reply cut short, an
  // empty one and a leading blank. The match must be exact from the first character on, case
  // included.
  const QByteArray replies[] = {"^QLx3742;", "^QLX374;", "^QLX", "", " ^QLX3742;"};
  for (const QByteArray& reply : replies) {
    SCOPED_TRACE(reply.toStdString());
    // At 115200 the sweep sends only ";;;", which this leaves answered. The press therefore gets
    // as far as the closing ^I; and ends with the modal text, not with "not responding".
    sim.updateState([&](AmpState& s) { s.identMain = reply; });
    window->setWindowTitle("before");
    // Each round ends with both buttons disabled. Without enabling them anew, the later rounds
    // would pass even if the press changed nothing.
    window->SaveConfig()->setEnabled(true);
    window->SendQLX3742Button()->setEnabled(true);
    messages.clear();
    status.clear();
    pressTestCommunications();
    EXPECT_EQ(shown(LinkMessageKind::Modal),
              QStringList{"Connected device does not appear\n to be an Brantoke QLX3742"});
    EXPECT_TRUE(shown(LinkMessageKind::Notice).isEmpty());
    EXPECT_EQ(status.lines(), QStringList{"Connected device does not appear to be an Brantoke QLX3742"});
    EXPECT_EQ(window->MCUinstalledText()->text(), "N/A");
    EXPECT_EQ(window->windowTitle(), "Brantoke QLX3742 Utility Revision " + App::ShortVersion());
    EXPECT_FALSE(window->SendQLX3742Button()->isEnabled());
    EXPECT_FALSE(window->SaveConfig()->isEnabled());
  }

  // A later test that succeeds enables the send button again; the other controls stay as they are.
  sim.updateState([](AmpState& s) { s.identMain = "^QLX3742;"; });
  pressTestCommunications();
  EXPECT_TRUE(window->SendQLX3742Button()->isEnabled());
  EXPECT_FALSE(window->SaveConfig()->isEnabled());
}

TEST_F(ConnectionTest, SilenceAndAVanishedPortReportNoAnswerAndLeaveTheLinkUsable) {
  chooseSimulatorPort(38400);
  window->setWindowTitle("before");
  window->SendQLX3742Button()->setEnabled(true);
  sim.setSilent(true);
  pressTestCommunications();
  EXPECT_EQ(shown(LinkMessageKind::Notice), QStringList{"QLX3742 is not responding."});
  EXPECT_EQ(status.lines(), QStringList{"QLX3742 is not responding."});
  EXPECT_EQ(window->MCUinstalledText()->text(), "---");
  EXPECT_FALSE(window->SendQLX3742Button()->isEnabled());
  EXPECT_EQ(window->windowTitle(), "before");

  // The simulator hangs up: the port is closed, the program does not spin, and the next test
  // says that nothing answers.
  sim.setSilent(false);
  // The silence is lifted before the hang-up, so the missing answer further down comes from the
  // lost port alone.
  sim.hangUp(SimTransport::Pty);
  QElapsedTimer clock;
  clock.start();
  while (window->Serial1()->isOpen() && clock.elapsed() < 5000) runEventsFor(5);
  EXPECT_FALSE(window->Serial1()->isOpen());
  messages.clear();
  pressTestCommunications();
  EXPECT_EQ(shown(LinkMessageKind::Notice), QStringList{"QLX3742 is not responding."});

  // Once the port is back and chosen again, the link works.
  ASSERT_TRUE(sim.restorePty());
  ports = {sim.ptyPath()};
  window->RefreshPortButton_Action(window->RefreshPortButton());
  messages.clear();
  pressTestCommunications();
  EXPECT_EQ(window->MCUinstalledText()->text(), "01.25");
  EXPECT_EQ(shown(LinkMessageKind::Notice),
            QStringList{"QLX3742 MCU revision 01.25. \nSerial port speed  38400 bps."});
}

TEST_F(ConnectionTest, TheNetworkIsReconnectedAndIdentifiedWithoutASpeedSweep) {
  useSimulatorNetwork();
  const QString address = "127.0.0.1:" + QString::number(sim.tcpPort());
  // The first press has to make the connection, while the second starts with the socket already
  // connected. Both must send the same commands and give the same report.
  for (int press = 0; press < 2; ++press) {
    SCOPED_TRACE(press);
    sim.clearLog();
    messages.clear();
    status.clear();
    pressTestCommunications();
    // The first ^I; is the probe, which takes the place of the ";;;" sweep. The last one is the
    // amplifier check that also ends a serial test.
    EXPECT_EQ(written(), bytesList({"^I;", "^rv;", "^sn;", "^I;"}));
    EXPECT_EQ(shown(LinkMessageKind::Notice), QStringList{"QLX3742 MCU revision 01.25. \nNetwork " + address + "."});
    EXPECT_EQ(status.lines(), QStringList{"QLX3742 MCU revision 01.25. Network " + address + "."});
    EXPECT_EQ(window->windowTitle(), titleHead() + "01234 on " + address);
    EXPECT_EQ(Globals::m_dwBaudRate, 0);
    EXPECT_TRUE(window->NetworkSocket()->state() == QAbstractSocket::ConnectedState);
  }

  // A dropped connection is made afresh by the next test.
  sim.hangUp(SimTransport::Tcp);
  runEventsFor(50);
  sim.setMode(SimMode::BootLoader);
  messages.clear();
  pressTestCommunications();
  EXPECT_EQ(shown(LinkMessageKind::Notice), QStringList{"QLX3742 waiting for firmware load. Network " + address + "."});
  // The boot loader gives no serial number; 01234 is still held from the presses above.
  EXPECT_EQ(window->windowTitle(), titleHead() + "01234 on " + address);
}

// On the network the probe always "answers"; a device that names nothing is still no device.
TEST_F(ConnectionTest, ANetworkDeviceThatIdentifiesNothingIsNotResponding) {
  useSimulatorNetwork();
  // On the serial line "^QLx3742;" leads to the modal text about the wrong device. Here the probe
  // itself is ^I;, so the same reply already fails the probe and no revision or serial number is
  // asked for.
  for (const QByteArray ident : {QByteArray("^QLx3742;"), QByteArray()}) {
    SCOPED_TRACE(ident.toStdString());
    sim.updateState([&](AmpState& s) { s.identMain = ident; });
    window->setWindowTitle("before");
    window->MCUinstalledText()->setText("01.25");
    window->SendQLX3742Button()->setEnabled(true);
    sim.clearLog();
    messages.clear();
    status.clear();
    pressTestCommunications();
    EXPECT_EQ(written(), bytesList({"^I;", "^I;"})) << "asked again once";
    EXPECT_EQ(shown(LinkMessageKind::Notice), QStringList{"QLX3742 is not responding."});
    EXPECT_EQ(status.lines(), QStringList{"QLX3742 is not responding."});
    EXPECT_EQ(window->MCUinstalledText()->text(), "---");
    EXPECT_FALSE(window->SendQLX3742Button()->isEnabled());
    EXPECT_EQ(window->windowTitle(), "before");
  }
}

// A first identification that the line spoilt is asked again: the amplifier is found.
TEST_F(ConnectionTest, AGarbledFirstIdentificationIsAskedAgain) {
  for (bool network : {false, true}) {
    SCOPED_TRACE(network ? "network" : "serial");
    if (network)
      useSimulatorNetwork();
    else
      chooseSimulatorPort(38400);
    const QString where = network ? "127.0.0.1:" + QString::number(sim.tcpPort()) : sim.ptyPath() + " at 38400 bps";
    // Only one reply is spoilt. The serial round runs at 38400 because the probe sends ^I; there
    // too; at 115200 it sends just ";;;" and would have no identification to repeat.
    sim.updateState([](AmpState& s) { s.garbledIdentifications = 1; });
    window->setWindowTitle("before");
    sim.clearLog();
    messages.clear();
    pressTestCommunications();
    const QList<QByteArray> sent = written();
    // One spoilt, one repeated and one final check make three. The list is not compared whole
    // because the serial round also holds the ";;;" trials.
    EXPECT_EQ(sent.count("^I;"), 3) << "the probe's two and the amplifier check";
    EXPECT_TRUE(sent.contains("^sn;"));
    EXPECT_EQ(Globals::m_FirmwareStatus, "Main");
    EXPECT_EQ(window->MCUinstalledText()->text(), "01.25");
    EXPECT_EQ(window->windowTitle(), titleHead() + "01234 on " + where);
  }
}

TEST_F(ConnectionTest, ANetworkThatCannotBeReachedIsReportedByTheLinkAlone) {
  useSimulatorNetwork();
  window->MCUinstalledText()->setText("01.25");
  window->setWindowTitle("before");
  struct Case {
    const char* name;
    QString ip;
    // This is wider than a port number on purpose. With a simulator port of 40000 the second case
    // types 105536, which cut to 16 bits would be 40000 again and would connect.
    qint64 port;
    bool socketError;  // the text carries the socket's error code
  };
  const quint16 refused = refusedTcpPort();
  const Case cases[] = {
      {"refused", "127.0.0.1", refused, true},
      // Wrapped into range this would be the simulator's own port.
      {"port beyond 65535", "127.0.0.1", 65536 + sim.tcpPort(), false},
      {"port 0", "127.0.0.1", 0, false},
      {"address out of range", "127.0.0.300", sim.tcpPort(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window->IPField()->setText(c.ip);
    window->PortNumField()->setText(QString::number(c.port));
    messages.clear();
    status.clear();
    sim.clearLog();
    pressTestCommunications();
    const QStringList notices = shown(LinkMessageKind::Notice);
    ASSERT_EQ(notices.size(), 1);
    const QString head = "Server not found on " + c.ip + ":" + QString::number(c.port);
    if (c.socketError) {
      EXPECT_TRUE(notices[0].startsWith(head + "\nSocket Error: ")) << notices[0].toStdString();
      // The code is the text after the last blank. toInt gives 0 for text that is no number, so a
      // missing code fails here; Qt's own enum value for a refused connection is also 0 and would
      // not pass.
      EXPECT_NE(notices[0].section(' ', -1).toInt(), 0);
    } else {
      EXPECT_EQ(notices[0], head);
    }
    EXPECT_TRUE(status.lines().isEmpty());
    EXPECT_TRUE(written().isEmpty());
    EXPECT_FALSE(sim.isTcpConnected());
    // Unlike silence, which puts "---" on the Firmware page, a failed connection leaves the
    // revision and the title as they were.
    EXPECT_EQ(window->MCUinstalledText()->text(), "01.25");
    EXPECT_EQ(window->windowTitle(), "before");
  }
}

TEST_F(ConnectionTest, WhileAnExchangeRunsThePortPageLinkControlsDoNothing) {
  chooseSimulatorPort(115200);
  // The second row cannot be opened, so a menu choice that slipped through would add a modal text
  // to the messages counted below.
  ports << "/dev/qlx-no-such-port";
  window->RefreshPortButton_Action(window->RefreshPortButton());
  sim.clearLog();
  messages.clear();
  // This guards the test itself: if the timer fired outside the exchange, the clicks in it would
  // prove nothing about a busy link.
  bool ranWhileBusy = false;
  // Arrives while the probe runs events between its polls.
  QTimer::singleShot(0, [&] {
    ranWhileBusy = isBusy();
    window->TestCommunications()->click();
    window->SerialPortMenu()->setListIndex(1);
    window->NetworkCB()->setValue(true);
    window->RefreshPortButton()->click();
  });
  pressTestCommunications();
  EXPECT_TRUE(ranWhileBusy);
  EXPECT_EQ(written(), bytesList({";;;", ";;;", "^rv;", "^sn;", "^I;"}));
  EXPECT_EQ(messages.size(), 1);
  EXPECT_EQ(window->SerialPortMenu()->listIndex(), 0);
  EXPECT_EQ(window->m_Port, 0);
  EXPECT_FALSE(window->NetworkCB()->value());
  EXPECT_FALSE(Globals::m_Networked);
  EXPECT_TRUE(window->Serial1()->isOpen());

  // Afterwards the controls work again.
  window->TestCommunications()->click();
  EXPECT_EQ(messages.size(), 2);
}

TEST_F(ConnectionTest, TheWindowsLinkTalksThroughItsOwnMediaAndMessageWindows) {
  EXPECT_EQ(window->DataIO1()->serialMedium(), window->Serial1());
  EXPECT_EQ(window->DataIO1()->socketMedium(), window->NetworkSocket());
  window->m_QLXdata = "^DS";
  window->DataIO1()->Flush();
  EXPECT_EQ(window->m_QLXdata, QString());

  // Without the link's own hook, notices reach the main window's message window and modal
  // texts the program's modal box.
  setLinkMessageHook({});
  QStringList modals;
  setModalMessageHook([&](const QString& text) { modals << text; });
  chooseSimulatorPort(38400);
  sim.setSilent(true);
  pressTestCommunications();
  MyMsgBoxWin* box = SharedInstance<MyMsgBoxWin>::existing();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->MyMsgBoxText()->text(), "QLX3742 is not responding.");
  EXPECT_TRUE(box->isVisible());
  ports = {"/dev/qlx-no-such-port"};
  window->RefreshPortButton_Action(window->RefreshPortButton());
  EXPECT_EQ(modals, QStringList{"Unable to open serial port /dev/qlx-no-such-port"});
  // The hook holds a reference to the local list, so it has to be removed before the test returns.
  setModalMessageHook({});
}

// The hidden command mode: one write each way, with nothing flushed, waited for or read.
TEST_F(ConnectionTest, TheHiddenCommandModeIsOneWriteEachWay) {
  useSimulatorNetwork();
  ASSERT_TRUE(window->DataIO1()->Open());
  // This plants an unread reply. A flush by either command would discard it and a read would take
  // it, so finding it in front at the end shows that neither happened.
  answer("x5", "^X5;");
  window->DataIO1()->Write("^x5;");
  ASSERT_TRUE(sim.waitUntilIdle(1000));
  runEventsFor(50);
  ASSERT_EQ(window->DataIO1()->LookAhead(DataIO::NoEncoding), "^X5;");
  sim.clearLog();

  window->EnterHiddenCommandMode();
  window->LeaveHiddenCommandMode();
  ASSERT_TRUE(sim.waitForReceived(8, 1000));
  EXPECT_EQ(sim.receivedBytes(), "T6H;T60;");
  // The earlier reply is still the first thing unread.
  EXPECT_TRUE(window->DataIO1()->ReadAll(DataIO::NoEncoding).startsWith("^X5;"));
}
