// The link over the simulator (pty through a real QSerialPort, or TCP), with its messages and status lines captured.
#pragma once

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSerialPort>
#include <QThread>
#include <QStringList>
#include <QTcpSocket>
#include <QTcpServer>
#include <memory>
#include <utility>

#include "core/Globals.h"
#include "app/Window1.h"
#include "link/DataIO.h"
#include "link/LinkMessages.h"
#include "link/LinkState.h"
#include "sim/AmpSimulator.h"
#include "SimLog.h"
#include "support/StatusCapture.h"
#include "support/TempHome.h"


// The shared state a probe reads or writes, as a freshly started program has it.
inline void resetLinkGlobals() {
  Globals::m_Networked = false;
  Globals::m_IP.clear();
  Globals::m_PortNum = 1500;
  Globals::m_FirmwareStatus = QStringLiteral("Unknown");
  Globals::m_dwBaudRate = 0;
  Globals::m_dwMcuVersion = 0;
  Globals::m_strMcuVersion.clear();
  Globals::m_SerialNumber = 0;
  Globals::m_Verbose = false;
}


// A free TCP port on 127.0.0.1 that nothing listens on (the connection is refused).
inline quint16 refusedTcpPort() {
  QTcpServer server;
  server.listen(QHostAddress::LocalHost);
  return server.serverPort();
}

class LinkFixture : public ::testing::Test {
 protected:
  // The activity log's lines since the test began.
  QStringList statusLines() const { return status.lines(); }

  void SetUp() override {
    resetLinkGlobals();
    // The status channel writes through the main window, which claims the shared link when
    // it is built: built first, it leaves the shared link to this test's own.
    Window1::instance();
    link = std::make_unique<DataIO>();
    link->makeShared();
    ASSERT_EQ(DataIO::shared(), link.get());
    link->setMedia({&serial, &socket, &operateBuffer});
    setLinkMessageHook([this](LinkMessageKind kind, const QString& text) { messages.append({kind, text}); });
    sim.setPacing(SimTransport::Tcp, SimPacing::Instant);
  }
  void TearDown() override {
    setLinkMessageHook({});
    link.reset();
    resetLinkGlobals();
  }

  // Opens the link on the simulator's pty with the link set to the simulator's speed.
  void openSerial(int simBps = 38400) {
    sim.setBaudRate(simBps);
    ASSERT_TRUE(sim.startPty());
    Globals::m_Networked = false;
    link->SerialPort = sim.ptyPath();
    link->Baud = rateCodeOfBitsPerSecond(simBps);
    ASSERT_TRUE(link->Open()) << serial.errorString().toStdString();
  }
  void openNetwork() {
    ASSERT_TRUE(sim.startTcp());
    Globals::m_Networked = true;
    Globals::m_IP = QStringLiteral("127.0.0.1");
    Globals::m_PortNum = sim.tcpPort();
    ASSERT_TRUE(link->Open());
    // Accepted on the simulator's side too, so a hang-up right away finds the connection.
    QElapsedTimer t;
    t.start();
    while (!sim.isTcpConnected() && t.elapsed() < 1000) QThread::msleep(1);
    ASSERT_TRUE(sim.isTcpConnected());
  }

  // Writes through the link and waits until the simulator has answered (the answer then
  // waits for the program, unread).
  void writeAndSettle(const QString& text) {
    const qsizetype before = sim.receivedBytes().size();
    link->Write(text);
    ASSERT_TRUE(sim.waitForReceived(before + text.size(), 1000));
    ASSERT_TRUE(sim.waitUntilIdle(1000));
    QThread::msleep(10);
  }

  // What the simulator received, one entry per chunk, and the line speed of each.
  QList<QByteArray> written() const { return writtenChunks(sim); }
  QList<int> writtenSpeeds() const { return ::writtenSpeeds(sim); }
  // Sets what the amplifier answers to mnemonic in main firmware, whatever it is asked.
  void answer(const QByteArray& mnemonic, const QByteArray& reply, Qt::CaseSensitivity cs = Qt::CaseInsensitive) {
    sim.addCommand(
        SimMode::MainFirmware, mnemonic,
        [reply](SimContext&, const QByteArray&) -> std::optional<QByteArray> { return reply; }, cs);
  }

  TempHome home;
  StatusCapture status;
  AmpSimulator sim;
  QSerialPort serial;
  QTcpSocket socket;
  QString operateBuffer;
  std::unique_ptr<DataIO> link;
  QList<std::pair<LinkMessageKind, QString>> messages;
};
