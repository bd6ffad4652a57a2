// Measures a configuration save's dump and a restore's writes over the simulator's pty, paced both ways, at 38400 and 230400 bit/s, against the line's bound and the poll schedule's.
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

#include "BenchEnvironment.h"
#include "core/Globals.h"
#include "app/Window1.h"
#include "config/ConfigSeams.h"
#include "config/SaveRestoreConfig.h"
#include "link/DataIO.h"
#include "platform/ModalMessage.h"
#include "sim/AmpSimulator.h"
#include "sim/ConfigMemory.h"
#include "config/ConfigState.h"
#include "link/LinkState.h"

namespace {

constexpr double kBitsPerByte = 10;
// Each read covers 64 bytes, so the whole dump spans 4096 x 64 = 262144 bytes.
constexpr int kReads = 4096;
// One write for each 64 bytes of the span runAt compares at the end: 0x37F40 is 229184 bytes, and
// 229184 / 64 = 3581.
constexpr int kWrites = 3581;
constexpr double kReadBytes = 16 + 144;   // request and reply of one 64-byte read
constexpr double kWriteBytes = 144 + 4;   // request and the simulator's "^EW;"
// The send-and-wait's schedule: a first look after 10 ms, then one every 5 ms.
constexpr double kFirstLookMs = 10;
constexpr double kLookMs = 5;
constexpr double kTarget = 1.05;

// For one read at 38400 bit/s this gives 160 x 10 x 1000 / 38400 = 41.67 ms.
double lineMs(double bytes, int bps) { return bytes * kBitsPerByte * 1000 / bps; }

// The first look at or after the exchange's line time.
double scheduleMs(double bytes, int bps) {
  const double line = lineMs(bytes, bps);
  // At 230400 bit/s a read needs only 6.94 ms of line time, so the first look sets the pace and
  // the bound is 10 ms.
  if (line <= kFirstLookMs) return kFirstLookMs;
  // A reply that misses a look waits for the next one, hence the rounding up: 41.67 ms is 31.67 ms
  // past the first look, which takes 7 more looks and gives 45 ms.
  return kFirstLookMs + std::ceil((line - kFirstLookMs) / kLookMs) * kLookMs;
}

// When the byte at position of everything the simulator received arrived, in ms.
double arrivalOf(const QList<SimWrite>& writes, qsizetype position) {
  qsizetype seen = 0;
  for (const SimWrite& w : writes) {
    // With writes of 4 and 6 bytes, position 3 belongs to the first and position 4 to the second,
    // since 4 < 0 + 4 fails and 4 < 4 + 6 holds.
    if (position < seen + w.bytes.size()) return w.ms;
    seen += w.bytes.size();
  }
  return -1;
}

// The peak resident memory since the last reset, in KiB.
long peakResidentKiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  return -1;
}

// Writing 5 to clear_refs makes Linux lower the VmHWM mark to the present resident size, so the
// next reading covers only what follows.
void resetPeakResident() {
  QFile refs(QStringLiteral("/proc/self/clear_refs"));
  if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

// Judges the time against the schedule bound alone; the line bound is only printed. It clears ok
// on a miss and never sets it, so an earlier failure stands.
void report(const char* what, double ms, double lineBound, double scheduleBound, bool* ok) {
  const double ratio = ms / scheduleBound;
  std::printf("  %-8s %8.1f s   line bound %7.1f s   schedule bound %7.1f s   ratio %.4f (target <= %.2f)\n", what,
              ms / 1000, lineBound / 1000, scheduleBound / 1000, ratio, kTarget);
  if (ratio > kTarget) *ok = false;
}

bool runAt(int bps, Window1* window, const QString& folder) {
  AmpSimulator sim;
  sim.setBaudRate(bps);
  QString error;
  if (!sim.startPty(&error)) {
    std::fprintf(stderr, "config_save_restore: no pty: %s\n", qPrintable(error));
    return false;
  }
  // Declared after the simulator and so destroyed before it: on every return the link is closed
  // while the pty still exists.
  BenchSerialLine line(window->DataIO1());
  if (!line.open(sim.ptyPath(), bps, "config_save_restore")) return false;
  Globals::m_strMcuVersion = QStringLiteral("01.25");

  const QString path = QDir(folder).filePath(QString("bench%1.QLX3742Config").arg(bps));
  // Both hooks answer with the same path, so the restore reads the file this speed's save has just
  // written.
  SaveRestoreConfig::setSaveFileHook([path](const QString&, const QString&) { return path; });
  SaveRestoreConfig::setOpenFileHook([path](const QString&) { return path; });
  const QByteArray image = SimConfigMemory::pattern();

  std::printf("%d bit/s over %s\n", bps, qPrintable(sim.ptyPath()));
  std::fflush(stdout);
  sim.clearLog();
  const bool saved = SaveRestoreConfig::Save();
  const double saveEnd = sim.elapsedMs();
  const QList<SimWrite> saveWrites = sim.writes();
  const QByteArray saveWire = sim.receivedBytes();
  // Runs from the arrival of the first read request until Save has returned, so work Save does
  // after its last read counts too.
  const double dumpMs = saveEnd - arrivalOf(saveWrites, saveWire.indexOf("^er"));

  // Wiping the memory after the save means that a match below can only come from what the restore
  // wrote.
  sim.configMemory().fill('\0');
  // The save's log is copied before this, and the restore's byte positions then count from an
  // empty log.
  sim.clearLog();
  resetPeakResident();
  const bool restored = SaveRestoreConfig::Restore();
  const long peakKiB = peakResidentKiB();
  const QList<SimWrite> restoreWrites = sim.writes();
  const QByteArray restoreWire = sim.receivedBytes();
  // The write pass is timed from its first request to the arrival of the first "^on0;".
  const double writeMs = arrivalOf(restoreWrites, restoreWire.indexOf("^on0;")) -
                         arrivalOf(restoreWrites, restoreWire.indexOf("^EW"));
  const QByteArray after = sim.configMemory().contents();
  const bool equal = after.mid(0x100, 0x37F40) == image.mid(0x100, 0x37F40);

  bool ok = saved && restored && equal;
  std::printf("  save %s, restore %s, memory %s\n", saved ? "succeeded" : "FAILED", restored ? "succeeded" : "FAILED",
              equal ? "equals the image from 0x100 to 0x3803F" : "DIFFERS");
  // The bound is rounded up per exchange and then multiplied: 4096 x 45 ms is 184.3 s at 38400
  // bit/s, against 170.7 s of pure line time.
  report("dump", dumpMs, kReads * lineMs(kReadBytes, bps), kReads * scheduleMs(kReadBytes, bps), &ok);
  report("pass 2", writeMs, kWrites * lineMs(kWriteBytes, bps), kWrites * scheduleMs(kWriteBytes, bps), &ok);
  std::printf("  peak resident memory during the restore: %ld KiB (file %lld bytes)\n", peakKiB,
              static_cast<long long>(QFile(path).size()));
  std::fflush(stdout);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform when the QApplication is built, so this has to come first; a value
  // already set is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  BenchEnvironment environment;
  QApplication app(argc, argv);
  BenchEnvironment::findHelpFolder();
  setModalMessageHook([](const QString& text) { std::printf("  message: %s\n", qPrintable(text)); });
  // A fixed clock gives the code that asks it the same date and time in every run.
  SaveRestoreConfig::setClockHook([] { return QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)); });

  Window1* window = Window1::instance();
  QTemporaryDir folder;
  bool ok = true;
  QList<int> speeds;
  for (int i = 1; i < argc; ++i) speeds.append(QByteArray(argv[i]).toInt());
  if (speeds.isEmpty()) speeds = {38400, 230400};
  // runAt stands left of the &&, so the remaining speeds are still measured after one has failed.
  for (int bps : speeds) ok = runAt(bps, window, folder.path()) && ok;
  return ok ? 0 : 1;
}
