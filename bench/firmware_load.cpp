// Measures whole firmware loads, from the send button to the revision check, over the simulator's pty at 38400 bit/s against the bound of the line itself.
//
//   firmware_load [--verbose] [--kb 32,128,512]
//
// For each size: the block phase (first block on the line to the "V;" after the end block)
// against blocks x 517 bytes at 10 bits a byte; the whole load (press to revision checked)
// against the line time of every byte the program wrote plus the fixed waits of the load (the
// hand-over after "^ld;", the wait after the reset, the load window's start timer, the probe's
// waits at the speeds it tries before the amplifier's after the reset); and the
// program's reaction per block (its acknowledgement off the line to the next block on it).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

#include "core/Globals.h"
#include "app/Window1.h"
#include "BenchEnvironment.h"
#include "firmware/FirmwareState.h"
#include "firmware/HexFixtures.h"
#include "firmware/LoadWindow.h"
#include "firmware/MCULoader.h"
#include "firmware/VersionedFilename.h"
#include "link/DataIO.h"
#include "link/LinkState.h"
#include "sim/AmpSimulator.h"
#include "ui/FormKit.h"

namespace {

constexpr int kLineSpeed = 38400;
constexpr double kBitsPerByte = 10;
constexpr double kLoadWindowStartMs = 25;
constexpr double kTargetBlockPhase = 1.02;
constexpr double kTargetBlockPhaseVerbose = 1.05;
constexpr double kTargetWholeLoad = 1.03;
// After the reset the probe sweeps the speeds from the fastest down; at a speed the amplifier
// does not run it waits more than 10 ticks (60 a second) for a first answer before the next.
constexpr double kUnansweredTrialMs = (10 + 1) * 1000.0 / 60;

double lineMs(qsizetype bytes, int speed) { return double(bytes) * kBitsPerByte * 1000 / speed; }

// When the byte at position of everything the simulator received arrived, in ms.
double arrivalOf(const QList<SimWrite>& writes, qsizetype position) {
  qsizetype seen = 0;
  for (const SimWrite& w : writes) {
    if (position < seen + w.bytes.size()) return w.ms;
    seen += w.bytes.size();
  }
  return -1;
}

struct Sent {
  double ms;
  QByteArray bytes;
};

struct Result {
  bool ok = false;
  double blockPhaseRatio = 0;
  double wholeMs = 0;
  double wholeBoundMs = 0;
  double reactionMean = 0, reactionMin = 0, reactionMedian = 0, reactionMax = 0;
  double reactionFirstTenth = 0, reactionLastTenth = 0;
  qsizetype blocks = 0;
  int unansweredTrials = 0;
};

// Closes the load window once its load is over (with verbose logging it waits for "Close"),
// and notes when that was.
class CloseWhenDone : public QObject {
public:
  explicit CloseWhenDone(const QElapsedTimer& clock) : m_clock(clock) {
    connect(&m_timer, &QTimer::timeout, this, [this] {
      LoadWindow* window = LoadWindow::existing();
      if (!window || !window->isVisible()) return;
      if (window->isLoading()) m_started = true;
      if (!m_started || window->isLoading() || !window->CloseIt()->isEnabled()) return;
      if (endMs < 0) endMs = double(m_clock.nsecsElapsed()) / 1e6;
      window->CloseIt()->click();
    });
    m_timer.start(1);
  }
  double endMs = -1;

private:
  const QElapsedTimer& m_clock;
  QTimer m_timer;
  bool m_started = false;
};

Result loadOnce(int imageBytes, bool verbose) {
  Result result;
  AmpSimulator sim;
  sim.setMode(SimMode::MainFirmware);
  sim.setBaudRate(kLineSpeed);
  sim.updateState([](AmpState& s) { s.revisionAfterReset = "01.26"; });
  std::mutex sentLock;
  std::vector<Sent> sent;
  sim.setTraceHandler([&](const SimWrite& chunk, bool received) {
    if (received) return;
    std::lock_guard<std::mutex> hold(sentLock);
    sent.push_back({chunk.ms, chunk.bytes});
  });
  QString error;
  if (!sim.startPty(&error)) {
    std::fprintf(stderr, "firmware_load: no pty: %s\n", qPrintable(error));
    return result;
  }

  Window1* window = Window1::instance();
  BenchSerialLine line(window->DataIO1());
  if (!line.open(sim.ptyPath(), kLineSpeed, "firmware_load")) return result;
  Globals::m_Verbose = verbose;
  window->MCUavailableText()->setText(QStringLiteral("01.26"));

  QByteArray program(imageBytes, '\0');
  for (int i = 0; i < imageBytes; ++i) program[i] = char((i * 37 + i / 512) & 0xFF);
  // The image ends in a byte other than blank at its last place in the program memory; 512 KB
  // fills the whole window, whose very last byte the loader never takes (it stays erased).
  const int fillable = std::min(imageBytes, MCULoader::kImageLastFillable + 1);
  for (int i = fillable; i < imageBytes; ++i) program[i] = char(MCULoader::kBlankByte);
  program[fillable - 1] = 0x5A;
  QTemporaryDir folder;
  QFile file(QDir(folder.path()).filePath(QStringLiteral("qlx3742fw126.hex")));
  file.open(QIODevice::WriteOnly);
  file.write(hex::image(program));
  file.close();
  Globals::m_FolderPath = folder.path() + u'/';
  VersionedFilename::m_mstrPath = QStringLiteral("qlx3742fw126.hex");

  sim.clearLog();
  QElapsedTimer clock;
  clock.start();
  const double pressedAt = sim.elapsedMs();
  CloseWhenDone closer(clock);
  window->SendQLX3742Button_Action(window->SendQLX3742Button());
  const double handlerMs = double(clock.nsecsElapsed()) / 1e6;
  result.wholeMs = closer.endMs >= 0 ? closer.endMs : handlerMs;
  sim.waitUntilIdle(1000);

  const QByteArray received = sim.receivedBytes();
  const QList<SimWrite> writes = sim.writes();
  const AmpState amp = sim.state();
  const bool flashed = amp.flash.left(imageBytes) == program;
  const bool running = amp.mode == SimMode::MainFirmware;
  const bool checked = window->MCUinstalledText()->text() == QStringLiteral("01.26");
  result.ok = flashed && running && checked;
  if (!flashed) {
    qsizetype at = 0;
    while (at < imageBytes && at < amp.flash.size() && amp.flash[at] == program[at]) ++at;
    std::fprintf(stderr, "flash holds %lld bytes; first difference at offset 0x%llX\n",
                 static_cast<long long>(amp.flash.size()), static_cast<long long>(at));
  }
  if (!result.ok)
    std::fprintf(stderr, "flash %s, amplifier %s, installed revision \"%s\"\n",
                 flashed ? "equals the image" : "DIFFERS", running ? "in main firmware" : "NOT in main firmware",
                 qPrintable(window->MCUinstalledText()->text()));

  // The block phase: from the first block's first byte to the "V;" that follows the
  // acknowledged end block (an upper bound of the acknowledgement itself).
  const qsizetype firstBlock = received.indexOf("UPD") + 3;
  const qsizetype query = received.indexOf("V;", firstBlock);
  const double phaseMs = arrivalOf(writes, query) - arrivalOf(writes, firstBlock);
  result.blocks = (query - firstBlock) / MCULoader::kBlockBytes;
  result.blockPhaseRatio = phaseMs / lineMs(result.blocks * MCULoader::kBlockBytes, kLineSpeed);

  // Every byte written, at the speed the line had then, and the waits the load must make.
  double lineBound = 0;
  for (const SimWrite& w : writes) lineBound += lineMs(w.bytes.size(), w.baud > 0 ? w.baud : kLineSpeed);
  // The sweep's trials at speeds other than the amplifier's, after the reset's "R".
  const qsizetype reset = received.indexOf("V;R", query) + 2;
  int unansweredTrials = 0;
  qsizetype seen = 0;
  for (const SimWrite& w : writes) {
    if (seen > reset && w.baud != kLineSpeed && w.bytes.startsWith(';')) ++unansweredTrials;
    seen += w.bytes.size();
  }
  result.unansweredTrials = unansweredTrials;
  result.wholeBoundMs = lineBound + MCULoader::bootRomWaits.handOverMs + MCULoader::bootRomWaits.resetMs +
                        kLoadWindowStartMs + unansweredTrials * kUnansweredTrialMs;
  // FIRMWARE_LOAD_TIMELINE=1: where the time outside the blocks goes, gap by gap.
  if (qEnvironmentVariableIsSet("FIRMWARE_LOAD_TIMELINE")) {
    double previous = pressedAt;
    for (const SimWrite& w : writes) {
      if (w.ms - previous > 20 && w.bytes.size() != MCULoader::kBlockBytes)
        std::fprintf(stderr, "  %8.1f ms after the press: %6.1f ms quiet, then %lld bytes at %d: %s\n",
                     w.ms - pressedAt, w.ms - previous, static_cast<long long>(w.bytes.size()), w.baud,
                     w.bytes.left(12).toHex(' ').constData());
      previous = w.ms;
    }
  }

  // Reaction: the acknowledgement of block k has left the line when its one byte is through;
  // block k+1 arrives when the program has written it.
  std::vector<double> reactions;
  {
    std::lock_guard<std::mutex> hold(sentLock);
    size_t ack = 0;
    for (qsizetype k = 0; k + 1 < result.blocks; ++k) {
      const double blockAt = arrivalOf(writes, firstBlock + k * MCULoader::kBlockBytes);
      const double nextAt = arrivalOf(writes, firstBlock + (k + 1) * MCULoader::kBlockBytes);
      while (ack < sent.size() && (sent[ack].ms < blockAt || !sent[ack].bytes.contains('A'))) ++ack;
      if (ack >= sent.size() || sent[ack].ms > nextAt) break;
      reactions.push_back(nextAt - (sent[ack].ms + lineMs(1, kLineSpeed)));
      ++ack;
    }
  }
  if (!reactions.empty()) {
    const size_t tenth = std::max<size_t>(1, reactions.size() / 10);
    double first = 0, last = 0, sum = 0;
    for (size_t i = 0; i < tenth; ++i) first += reactions[i];
    for (size_t i = reactions.size() - tenth; i < reactions.size(); ++i) last += reactions[i];
    for (double r : reactions) sum += r;
    result.reactionFirstTenth = first / double(tenth);
    result.reactionLastTenth = last / double(tenth);
    result.reactionMean = sum / double(reactions.size());
    std::sort(reactions.begin(), reactions.end());
    result.reactionMin = reactions.front();
    result.reactionMax = reactions.back();
    result.reactionMedian = reactions[reactions.size() / 2];
  }
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  BenchEnvironment environment;
  QApplication app(argc, argv);
  BenchEnvironment::findHelpFolder();

  bool verbose = false;
  QList<int> sizes = {32, 128, 512};
  const QStringList args = QCoreApplication::arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--verbose")) {
      verbose = true;
    } else if (args[i] == QLatin1String("--kb") && i + 1 < args.size()) {
      sizes.clear();
      for (const QString& kb : args[++i].split(u','))
        if (kb.toInt() > 0 && kb.toInt() <= 512) sizes << kb.toInt();
    } else {
      std::fprintf(stderr, "usage: firmware_load [--verbose] [--kb 32,128,512]\n");
      return 2;
    }
  }

  const double blockTarget = verbose ? kTargetBlockPhaseVerbose : kTargetBlockPhase;
  std::printf("whole loads from main firmware over the simulator's pty at %d bit/s, verbose logging %s\n",
              kLineSpeed, verbose ? "on" : "off");
  std::printf("%6s %6s %12s %12s %10s %10s %12s\n", "KB", "blocks", "block phase", "whole load", "whole ms",
              "bound ms", "reaction ms");
  std::fflush(stdout);
  bool allOk = true;
  for (int kb : sizes) {
    const Result r = loadOnce(kb * 1024, verbose);
    allOk = allOk && r.ok;
    std::printf("%6d %6lld %12.4f %12.4f %10.0f %10.0f %12.2f  %s\n", kb, static_cast<long long>(r.blocks),
                r.blockPhaseRatio, r.wholeMs / r.wholeBoundMs, r.wholeMs, r.wholeBoundMs, r.reactionMean,
                r.ok ? "loaded" : "LOAD FAILED");
    std::printf("       bound: every byte written, hand-over %d ms, reset wait %d ms, start %.0f ms, %d unanswered "
                "speed trials of %.0f ms\n",
                MCULoader::bootRomWaits.handOverMs, MCULoader::bootRomWaits.resetMs, kLoadWindowStartMs,
                r.unansweredTrials, kUnansweredTrialMs);
    std::printf("       reaction per block: min %.2f median %.2f max %.2f; first tenth %.2f, last tenth %.2f ms\n",
                r.reactionMin, r.reactionMedian, r.reactionMax, r.reactionFirstTenth, r.reactionLastTenth);
    std::printf("       block phase %s (target <= %.2f), whole load %s (target <= %.2f)\n",
                r.blockPhaseRatio <= blockTarget ? "ok" : "MISSED", blockTarget,
                r.wholeMs / r.wholeBoundMs <= kTargetWholeLoad ? "ok" : "MISSED", kTargetWholeLoad);
    std::fflush(stdout);
  }
  return allOk ? 0 : 1;
}
