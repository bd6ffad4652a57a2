// The Port page's serial port choice, its network settings and the switch between the two media, on a built main window.
#include <QFile>
#include <QTest>
#include <QSerialPort>

#include "core/EasyPrefs.h"
#include "core/Settings.h"
#include "link/LinkState.h"
#include "panel/Operate.h"
#include "platform/Waits.h"
#include "WindowLinkFixture.h"
#include "sim/FrontPanel.h"

class PortPageTest : public WindowLinkFixture {
 protected:
  PopupMenu* menu() { return window->SerialPortMenu(); }
  void refresh() { window->RefreshPortButton_Action(window->RefreshPortButton()); }
};

TEST_F(PortPageTest, TheMenuOpensTheChosenRowAndARefreshReselectsByPosition) {
  AmpSimulator second;
  ASSERT_TRUE(sim.startPty());
  ASSERT_TRUE(second.startPty());
  const QString a = sim.ptyPath(), b = second.ptyPath();
  ports = {a, b};
  window->m_Port = -1;
  refresh();
  EXPECT_EQ(menu()->listCount(), 2);
  EXPECT_EQ(menu()->list(1), b);
  EXPECT_EQ(menu()->rowTag(1).toString(), b);
  EXPECT_EQ(menu()->listIndex(), -1);  // no port chosen: nothing selected, nothing opened
  EXPECT_EQ(openPort(), QString());

  menu()->setListIndex(1);
  EXPECT_EQ(window->m_Port, 1);
  EXPECT_EQ(window->m_portName, b);
  EXPECT_EQ(openPort(), b);

  // An unchanged list reopens the same port.
  refresh();
  EXPECT_EQ(openPort(), b);

  // The port ahead of the chosen one goes: what moved into the chosen row is opened ...
  menu()->setListIndex(0);
  EXPECT_EQ(openPort(), a);
  ports = {b};
  refresh();
  EXPECT_EQ(window->m_Port, 0);
  EXPECT_EQ(openPort(), b);
  EXPECT_EQ(window->m_portName, b);
  // ... and a chosen row beyond the new list is no choice; the link is left as it is.
  ports = {};
  refresh();
  EXPECT_EQ(menu()->listIndex(), -1);
  EXPECT_EQ(window->m_Port, -1);
  EXPECT_EQ(openPort(), b);
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(PortPageTest, APortThatDoesNotOpenIsReportedAndStaysTheChoice) {
  ASSERT_TRUE(sim.startPty());
  QSerialPort holder(sim.ptyPath());
  ASSERT_TRUE(holder.open(QIODevice::ReadWrite));  // another program has it
  const QString missing = "/dev/qlx-no-such-port";
  ports = {sim.ptyPath(), missing};
  window->m_Port = -1;
  refresh();
  for (int row : {0, 1}) {
    SCOPED_TRACE(row);
    messages.clear();
    menu()->setListIndex(row);
    EXPECT_EQ(shown(LinkMessageKind::Modal), QStringList{"Unable to open serial port " + ports[row]});
    EXPECT_EQ(window->m_Port, row);
    EXPECT_EQ(window->m_portName, ports[row]);
    EXPECT_FALSE(window->Serial1()->isOpen());
  }
  // An unopenable typed path is reported the same way.
  messages.clear();
  window->PortField()->setText(missing);
  window->PortCheck()->setValue(true);
  EXPECT_EQ(shown(LinkMessageKind::Modal), QStringList{"Unable to open serial port " + missing});
  EXPECT_TRUE(Globals::m_PortCheck);
}

TEST_F(PortPageTest, TheTypedPathTakesOverUntilAMenuChoice) {
  AmpSimulator typed;
  ASSERT_TRUE(sim.startPty());
  ASSERT_TRUE(typed.startPty());
  ports = {sim.ptyPath()};
  window->m_Port = 0;
  refresh();
  ASSERT_EQ(openPort(), sim.ptyPath());

  // Ticked with an empty path: only the flag changes.
  window->PortField()->setText(QString());
  window->PortCheck()->setValue(true);
  EXPECT_TRUE(Globals::m_PortCheck);
  EXPECT_EQ(openPort(), sim.ptyPath());

  // An edited path is applied when the field loses the focus.
  window->PortField()->setText(typed.ptyPath());
  EXPECT_TRUE(window->bPortFieldChange);
  EXPECT_EQ(Globals::m_PortField, typed.ptyPath());
  window->PortField_LostFocus(window->PortField());
  EXPECT_FALSE(window->bPortFieldChange);
  EXPECT_EQ(openPort(), typed.ptyPath());

  // A menu choice ends the typed-path mode.
  window->m_Port = -1;
  refresh();
  menu()->setListIndex(0);
  EXPECT_FALSE(window->PortCheck()->value());
  EXPECT_FALSE(Globals::m_PortCheck);
  EXPECT_EQ(openPort(), sim.ptyPath());

  // Leaving an edited field while the box is clear closes the link; clearing the box too.
  window->PortField()->setText("/dev/other");
  window->PortField_LostFocus(window->PortField());
  EXPECT_EQ(openPort(), QString());
  window->PortField()->setText(typed.ptyPath());
  window->PortCheck()->setValue(true);
  EXPECT_EQ(openPort(), typed.ptyPath());
  window->PortCheck()->setValue(false);
  EXPECT_EQ(openPort(), QString());
  EXPECT_TRUE(messages.isEmpty());
}

// The box only chooses the medium: the one left behind stays as it was, open or connected, and
// nothing is opened, connected or reported by the switch.
TEST_F(PortPageTest, SwitchingMediumLeavesBothMediaAsTheyAre) {
  ASSERT_TRUE(sim.startPty());
  ports = {sim.ptyPath()};
  window->m_Port = 0;
  refresh();
  ASSERT_TRUE(window->Serial1()->isOpen());
  window->InvalidIPLabel()->setVisible(true);

  useSimulatorNetwork();
  EXPECT_EQ(openPort(), sim.ptyPath());
  for (QWidget* w : {static_cast<QWidget*>(window->PortLabel()), static_cast<QWidget*>(window->PortNumField()),
                     static_cast<QWidget*>(window->IPLabel()), static_cast<QWidget*>(window->IPField())})
    EXPECT_TRUE(w->isEnabled());
  for (QWidget* w : {static_cast<QWidget*>(menu()), static_cast<QWidget*>(window->PortCheck()),
                     static_cast<QWidget*>(window->PortField()), static_cast<QWidget*>(window->RefreshPortButton())})
    EXPECT_FALSE(w->isEnabled());
  EXPECT_TRUE(window->InvalidIPLabel()->isVisibleTo(window.get()));  // the switch leaves the labels alone
  // Switching connects nothing; the connection test does.
  EXPECT_NE(window->NetworkSocket()->state(), QAbstractSocket::ConnectedState);
  // What the port still open receives is decoded on the Operate page.
  sim.updateState([](AmpState& s) { s.panel.antenna = 2; });
  Operate::m_currentAntenna = 0;
  Globals::m_TabPanel = 2;
  window->Serial1()->write("^an;");
  for (int waited = 0; Operate::m_currentAntenna != 2 && waited < 2000; waited += 5) runEventsFor(5);
  EXPECT_EQ(Operate::m_currentAntenna, 2);
  Globals::m_TabPanel = 0;
  window->TestCommunications_Action(window->TestCommunications());
  ASSERT_EQ(window->NetworkSocket()->state(), QAbstractSocket::ConnectedState);
  EXPECT_EQ(openPort(), sim.ptyPath());

  // Back to serial: the socket stays connected, the port open, and nothing is shown.
  messages.clear();
  window->NetworkCB()->setValue(false);
  EXPECT_FALSE(Globals::m_Networked);
  EXPECT_EQ(window->NetworkSocket()->state(), QAbstractSocket::ConnectedState);
  EXPECT_EQ(openPort(), sim.ptyPath());
  EXPECT_TRUE(menu()->isEnabled());
  EXPECT_FALSE(window->IPField()->isEnabled());
  EXPECT_TRUE(messages.isEmpty());

  // A port that cannot be opened now is not tried by the switch either.
  window->Serial1()->close();
  sim.hangUp(SimTransport::Pty);
  window->NetworkCB()->setValue(true);
  window->NetworkCB()->setValue(false);
  EXPECT_FALSE(window->Serial1()->isOpen());
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(PortPageTest, AddressAndPortAreCheckedWhenTheFieldIsLeftButStoredAsTyped) {
  struct IpCase {
    const char* text;
    bool invalid;
  };
  const IpCase ips[] = {{"1.2.3.4", false}, {"1.2.3.300", true}, {"1.2.3", true},    {"1.2.3.4.5", true},
                        {"1..2.3", true},   {"001.2.3.4", false}, {"1. .2.3", true}, {"1. 2.3.4", false},
                        {"", true},         {"1.2.3.-1", true}};
  for (const IpCase& c : ips) {
    SCOPED_TRACE(c.text);
    window->IPField()->setText(c.text);
    window->IPField_LostFocus(window->IPField());
    EXPECT_EQ(window->InvalidIPLabel()->isVisibleTo(window.get()), c.invalid);
    EXPECT_EQ(Globals::m_IP, c.text);
  }
  struct PortCase {
    const char* text;
    bool invalid;
    qint64 stored;
  };
  const PortCase portCases[] = {{"1500", false, 1500}, {"0", true, 0},         {"", true, 0},
                                {"65535", false, 65535}, {"65536", true, 65536}, {"1.9", false, 1},
                                {"-5", true, -5},      {"0.5", false, 0}};
  for (const PortCase& c : portCases) {
    SCOPED_TRACE(c.text);
    window->PortNumField()->setText(c.text);
    window->PortNumField_LostFocus(window->PortNumField());
    EXPECT_EQ(window->InvalidPortLabel()->isVisibleTo(window.get()), c.invalid);
    EXPECT_EQ(Globals::m_PortNum, c.stored);
  }
}

TEST_F(PortPageTest, TheFieldsSwallowForbiddenKeystrokes) {
  window->show();
  window->IPField()->setText(QString());
  QTest::keyClicks(window->IPField(), "1x.2X-3/4@ 5");
  EXPECT_EQ(window->IPField()->text(), "1.234 5");
  window->PortNumField()->setText(QString());
  QTest::keyClicks(window->PortNumField(), "15.0a0");
  EXPECT_EQ(window->PortNumField()->text(), "1500");
  EXPECT_EQ(Globals::m_PortNum, 1500);

  const QString rejectedMarks = "!@#$%^&*()_+=-`~:;\"'{[}]|\\?/<>,";
  for (const QChar mark : rejectedMarks) {
    EXPECT_TRUE(window->IPField_KeyDown(window->IPField(), QString(mark))) << QString(mark).toStdString();
    EXPECT_TRUE(window->PortNumField_KeyDown(window->PortNumField(), QString(mark)));
  }
  EXPECT_FALSE(window->IPField_KeyDown(window->IPField(), "."));
  EXPECT_TRUE(window->PortNumField_KeyDown(window->PortNumField(), "."));
  for (const char* passes : {"0", "9", " ", "\x08", "\x7f", "\x1c", "\t", "\r", "\xc3\xa9"})
    EXPECT_FALSE(window->IPField_KeyDown(window->IPField(), QString::fromUtf8(passes))) << passes;

  // A shortcut is no typed character: pasting still works.
  window->IPField()->setText("10.0.0.1");
  window->IPField()->selectAll();
  QTest::keyClick(window->IPField(), Qt::Key_C, Qt::ControlModifier);
  window->IPField()->setText(QString());
  QTest::keyClick(window->IPField(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(window->IPField()->text(), "10.0.0.1");
}

TEST_F(PortPageTest, TheNetworkSettingsGoIntoThePreferencesWhenTheWindowCloses) {
  EasyPrefs::Reset();
  EasyPrefs::InitPrefFile(Settings::kPrefFileName);
  window->NetworkCB()->setValue(true);
  window->IPField()->setText("192.168.7.9");
  window->PortNumField()->setText("4321");
  ASSERT_TRUE(window->close());

  // What the next start finds in the file.
  QFile file(EasyPrefs::prefFilePath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = file.readAll().split('\n');
  auto valueOf = [&](const QByteArray& key) {
    const qsizetype at = lines.indexOf(key);
    return at >= 0 && at + 1 < lines.size() ? lines[at + 1] : QByteArray("(missing)");
  };
  EXPECT_EQ(valueOf("Network"), "true");
  EXPECT_EQ(valueOf("NetworkIP"), "192.168.7.9");
  EXPECT_EQ(valueOf("NetworkPort"), "4321");
  EasyPrefs::Reset();
}
