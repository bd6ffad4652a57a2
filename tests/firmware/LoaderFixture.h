// The firmware loader against the simulator's boot ROM: the main window's link over TCP (no line pacing) or over the pty at line speed, a firmware folder, and what the loader shows.
#pragma once

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSerialPort>
#include <QTcpSocket>
#include <QThread>

#include "core/Globals.h"
#include "app/Window1.h"
#include "firmware/FirmwareState.h"
#include "firmware/MCULoader.h"
#include "HexFixtures.h"
#include "link/DataIO.h"
#include "link/LinkState.h"
#include "LoaderOutput.h"
#include "sim/AmpSimulator.h"
#include "ui/FormKit.h"

namespace bootrom {

inline constexpr quint32 kBase = 0x1D000000;

// The 517 bytes the boot ROM must receive for the block at address holding these 512 bytes.
inline QByteArray block(quint32 address, const QByteArray& image) {
  QByteArray bytes;
  for (int shift : {24, 16, 8, 0}) bytes.append(char((address >> shift) & 0xFF));
  bytes += image.leftJustified(512, '\xFF', true);
  quint8 sum = 0;
  for (char b : bytes) sum = quint8(sum + quint8(b));
  bytes.append(char(quint8(0x100 - sum)));
  return bytes;
}

// The end block, written out: address 8FFFFFFF, 512 blank bytes, checksum 74.
inline QByteArray endBlock() {
  return QByteArray::fromHex("8FFFFFFF") + QByteArray(512, '\xFF') + QByteArray::fromHex("74");
}

// The blocks of a program that starts at the image's base.
inline QByteArray blocksOf(const QByteArray& program) {
  QByteArray out;
  for (qsizetype at = 0; at < program.size(); at += 512) out += block(kBase + quint32(at), program.mid(at, 512));
  return out;
}

// A program of n bytes that ends in a byte other than blank, so its image is n bytes long.
inline QByteArray program(int n) { return hex::counting(n, 7); }

// The lines without the traffic lines ("Send ...", "Response ..."), whose times vary.
inline QStringList withoutTraffic(const QStringList& lines) {
  QStringList out;
  for (const QString& line : lines)
    if (!line.startsWith("Send ") && !line.startsWith("Response ")) out << line;
  return out;
}

}  // namespace bootrom

class LoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = Window1::instance();
    folder.use();
    link = window->DataIO1();
    ASSERT_EQ(DataIO::shared(), link) << "the loader talks through the main window's link";
    link->setMedia({&serial, &socket, &operateBuffer});
    resetState();
    sim.setPacing(SimTransport::Tcp, SimPacing::Instant);
  }
  void TearDown() override {
    for (bool networked : {false, true}) {
      Globals::m_Networked = networked;
      link->Close();
    }
    link->setMedia({});
    MCULoader::closeStream();
    resetState();
  }

  // A freshly started program: nothing known of the amplifier, no load run yet.
  void resetState() {
    Globals::m_Networked = false;
    Globals::m_FirmwareStatus = "Unknown";
    Globals::m_dwBaudRate = 0;
    Globals::m_dwMcuVersion = 0;
    Globals::m_strMcuVersion = "---";
    Globals::m_Verbose = false;
    Globals::m_loadingfirmware = false;
    MCULoader::bootRomWaits = {};
    MCULoader::m_dwCurrentBlockRetries = MCULoader::m_dwHighestBlockRetries = MCULoader::m_dwTotalBlockRetries = 0;
    MCULoader::m_firmwareBuffer.clear();
    window->MCUavailableText()->setText("01.25");
    window->MCUinstalledText()->setText("---");
    window->SendQLX3742Button()->setEnabled(true);
    window->UIElementsEnable(true);
  }

  // The link over TCP, the amplifier already in its boot loader, as the probe found it.
  void openNetworkToBootLoader() {
    sim.setMode(SimMode::BootLoader);
    ASSERT_TRUE(sim.startTcp());
    Globals::m_Networked = true;
    Globals::m_IP = "127.0.0.1";
    Globals::m_PortNum = sim.tcpPort();
    ASSERT_TRUE(link->Open());
    QElapsedTimer t;
    t.start();
    while (!sim.isTcpConnected() && t.elapsed() < 1000) QThread::msleep(1);
    ASSERT_TRUE(sim.isTcpConnected());
    Globals::m_FirmwareStatus = "BootLoader";
  }

  // The link over the pty at the amplifier's speed, as the probe found it.
  void openSerial(int bps) {
    sim.setBaudRate(bps);
    ASSERT_TRUE(sim.startPty());
    Globals::m_Networked = false;
    link->SerialPort = sim.ptyPath();
    link->Baud = rateCodeOfBitsPerSecond(bps);
    ASSERT_TRUE(link->Open()) << serial.errorString().toStdString();
    Globals::m_dwBaudRate = bps;
  }

  void setBootRom(const std::function<void(BootRomFaults&)>& change) {
    sim.updateState([&](AmpState& s) { change(s.bootRom); });
  }

  // Opens the download and forgets its traffic and lines.
  void enterDownload() {
    ASSERT_TRUE(MCULoader::EnterDownloadMode());
    ASSERT_TRUE(sim.waitUntilIdle(1000));
    sim.clearLog();
    output.take();
  }

  QByteArray wire() const { return sim.receivedBytes(); }

  AmpSimulator sim;
  QSerialPort serial;
  QTcpSocket socket;
  QString operateBuffer;
  Window1* window = nullptr;
  DataIO* link = nullptr;
  FirmwareFolder folder;
  LoaderOutput output;
};
