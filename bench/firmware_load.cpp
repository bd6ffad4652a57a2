// Measures a firmware load's block phase over the simulator's pty at 38400 bit/s against the bound of the line itself.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSerialPort>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <cstdio>

#include "app/Window1.h"
#include "BenchEnvironment.h"
#include "firmware/FirmwareState.h"
#include "firmware/HexFixtures.h"
#include "firmware/MCULoader.h"
#include "firmware/VersionedFilename.h"
#include "link/DataIO.h"
#include "link/LinkState.h"
#include "sim/AmpSimulator.h"
#include "ui/FormKit.h"

namespace {

constexpr int kImageBytes = 128 * 1024;
constexpr int kLineSpeed = 38400;
constexpr double kBitsPerByte = 10;

// When the byte at position of everything the simulator received arrived, in ms.
double arrivalOf(const QList<SimWrite>& writes, qsizetype position) {
  qsizetype seen = 0;
  for (const SimWrite& w : writes) {
    if (position < seen + w.bytes.size()) return w.ms;
    seen += w.bytes.size();
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  BenchEnvironment environment;
  QApplication app(argc, argv);
  BenchEnvironment::findHelpFolder();

  AmpSimulator sim;
  sim.setMode(SimMode::BootLoader);
  sim.setBaudRate(kLineSpeed);
  QString error;
  if (!sim.startPty(&error)) {
    std::fprintf(stderr, "firmware_load: no pty: %s\n", qPrintable(error));
    return 1;
  }

  Window1* window = Window1::instance();
  DataIO* link = window->DataIO1();
  QSerialPort serial;
  QTcpSocket socket;
  QString operateBuffer;
  link->setMedia({&serial, &socket, &operateBuffer});
  link->SerialPort = sim.ptyPath();
  link->Baud = rateCodeOfBitsPerSecond(kLineSpeed);
  if (!link->Open()) {
    std::fprintf(stderr, "firmware_load: cannot open %s\n", qPrintable(sim.ptyPath()));
    return 1;
  }
  Globals::m_FirmwareStatus = QStringLiteral("BootLoader");
  Globals::m_dwBaudRate = kLineSpeed;
  window->MCUavailableText()->setText(QStringLiteral("01.25"));

  QByteArray program(kImageBytes, '\0');
  for (int i = 0; i < kImageBytes; ++i) program[i] = char((i * 37 + i / 512) & 0xFF);
  program[kImageBytes - 1] = 0x5A;
  QTemporaryDir folder;
  QFile file(QDir(folder.path()).filePath(QStringLiteral("qlx3742fw125.hex")));
  file.open(QIODevice::WriteOnly);
  file.write(hex::image(program));
  file.close();
  Globals::m_FolderPath = folder.path() + u'/';
  VersionedFilename::m_mstrPath = QStringLiteral("qlx3742fw125.hex");

  std::printf("loading %d bytes over %s at %d bit/s ...\n", kImageBytes, qPrintable(sim.ptyPath()), kLineSpeed);
  std::fflush(stdout);
  const bool ok = MCULoader::Load();
  const QByteArray received = sim.receivedBytes();
  const QList<SimWrite> writes = sim.writes();
  const bool flashed = sim.state().flash.left(kImageBytes) == program;

  // The block phase: from the first block's first byte to the "V;" that follows the
  // acknowledged end block (an upper bound of the acknowledgement itself).
  const qsizetype firstBlock = received.indexOf("UPD") + 3;
  const qsizetype query = received.indexOf("V;", firstBlock);
  const double phaseMs = arrivalOf(writes, query) - arrivalOf(writes, firstBlock);
  const qsizetype blocks = (query - firstBlock) / MCULoader::kBlockBytes;
  const double boundMs = double(blocks) * MCULoader::kBlockBytes * kBitsPerByte * 1000 / kLineSpeed;

  std::printf("load %s, flash %s\n", ok ? "succeeded" : "FAILED", flashed ? "equals the image" : "DIFFERS");
  std::printf("blocks on the wire: %lld (%lld bytes, %s)\n", static_cast<long long>(blocks),
              static_cast<long long>(query - firstBlock),
              (query - firstBlock) % MCULoader::kBlockBytes == 0 ? "whole blocks" : "NOT whole blocks");
  std::printf("block phase: %.1f ms, line bound %.1f ms, ratio %.4f (target <= 1.08)\n", phaseMs, boundMs,
              phaseMs / boundMs);
  link->Close();
  return ok && flashed ? 0 : 1;
}
