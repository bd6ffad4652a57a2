// A main window built for one test (not opened: its start-up does not run), its link on the simulator, its messages and log lines captured.
#pragma once

#include <gtest/gtest.h>

#include <QSerialPort>
#include <QStringList>
#include <ostream>
#include <memory>
#include <utility>

#include "app/Window1.h"
#include "link/DataIO.h"
#include "link/LinkMessages.h"
#include "link/LinkState.h"
#include "LinkFixture.h"
#include "platform/SerialPorts.h"
#include "sim/AmpSimulator.h"
#include "SimLog.h"
#include "support/StatusCapture.h"
#include "support/TempHome.h"
#include "ui/FormKit.h"

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

class WindowLinkFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    resetLinkGlobals();
    Globals::m_TabPanel = 0;
    Globals::m_PortCheck = false;
    Globals::m_PortField.clear();
    window = std::make_unique<Window1>();
    ASSERT_EQ(DataIO::shared(), window->DataIO1());
    setLinkMessageHook([this](LinkMessageKind kind, const QString& text) { messages.append({kind, text}); });
    setSerialPortListHook([this] { return ports; });
    sim.setPacing(SimTransport::Tcp, SimPacing::Instant);
  }
  void TearDown() override {
    setSerialPortListHook({});
    setLinkMessageHook({});
    window.reset();
    resetLinkGlobals();
    Globals::m_TabPanel = 0;
    Globals::m_PortCheck = false;
  }

  // Lists the simulator's pty as the only serial port and chooses it as the start-up left it
  // (row 0), through "Refresh Port List".
  void chooseSimulatorPort(int simBps) {
    sim.setBaudRate(simBps);
    ASSERT_TRUE(sim.startPty());
    ports = {sim.ptyPath()};
    window->m_Port = 0;
    window->RefreshPortButton_Action(window->RefreshPortButton());
    ASSERT_TRUE(window->Serial1()->isOpen());
    ASSERT_EQ(openPort(), sim.ptyPath());
  }
  // Ticks "Network Server" and types the simulator's address and port.
  void useSimulatorNetwork() {
    ASSERT_TRUE(sim.startTcp());
    window->NetworkCB()->setValue(true);
    window->IPField()->setText(QStringLiteral("127.0.0.1"));
    window->PortNumField()->setText(QString::number(sim.tcpPort()));
    ASSERT_TRUE(Globals::m_Networked);
    ASSERT_EQ(Globals::m_PortNum, sim.tcpPort());
  }
  // The device path of the open serial port; empty while it is closed.
  QString openPort() const {
    QSerialPort* port = window->Serial1();
    if (!port->isOpen()) return QString();
    return port->portName().startsWith(u'/') ? port->portName() : "/dev/" + port->portName();
  }
  void pressTestCommunications() { window->TestCommunications_Action(window->TestCommunications()); }

  QList<QByteArray> written() const { return writtenChunks(sim); }
  QList<int> writtenSpeeds() const { return ::writtenSpeeds(sim); }
  QStringList shown(LinkMessageKind kind) const {
    QStringList out;
    for (const auto& [k, text] : messages)
      if (k == kind) out << text;
    return out;
  }
  void answer(const QByteArray& mnemonic, const QByteArray& reply) {
    sim.addCommand(SimMode::MainFirmware, mnemonic,
                   [reply](SimContext&, const QByteArray&) -> std::optional<QByteArray> { return reply; });
  }

  TempHome home;
  StatusCapture status;
  AmpSimulator sim;
  QStringList ports;
  std::unique_ptr<Window1> window;
  QList<std::pair<LinkMessageKind, QString>> messages;
};
