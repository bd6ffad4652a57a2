// Runs the Operate page offscreen against an instantly answering simulator over TCP and reports batches per second and the program's CPU time per second.
#include <time.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QStyleFactory>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "app/Globals.h"
#include "app/Window1.h"
#include "BenchEnvironment.h"
#include "link/DataIO.h"
#include "link/LinkState.h"
#include "panel/Operate.h"
#include "sim/AmpSimulator.h"
#include "ui/FormKit.h"

namespace {

constexpr int kDefaultSeconds = 30;
constexpr double kTargetBatchesPerSecond = 18.0;
constexpr double kTargetCpuPerSecond = 0.05;
constexpr int kOperatePage = 2;

double cpuSeconds(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  BenchEnvironment environment;
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultSeconds;

  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  BenchEnvironment::findHelpFolder();

  AmpSimulator sim;
  sim.setPacing(SimTransport::Tcp, SimPacing::Instant);
  sim.setInputPacing(false);
  if (!sim.startTcp()) {
    std::fprintf(stderr, "operate_poll: the simulator does not listen\n");
    return 1;
  }

  Window1* window = Window1::instance();
  Operate::fillRelayTables();
  Globals::m_Networked = true;
  Globals::m_IP = QStringLiteral("127.0.0.1");
  Globals::m_PortNum = sim.tcpPort();
  Globals::m_FirmwareStatus = QStringLiteral("Main");
  Globals::m_AdvancedMode = true;
  if (!window->DataIO1()->Open()) {
    std::fprintf(stderr, "operate_poll: no connection to the simulator\n");
    return 1;
  }

  // Enter the Operate page as the page switch does.
  window->TabPanel1()->setValue(kOperatePage);
  Globals::m_TabPanel = kOperatePage;
  window->mStartup = false;
  window->m_CTS = true;
  window->OperatePollTimer()->setMode(Timer::ModeMultiple);

  sim.clearLog();
  QElapsedTimer wall;
  wall.start();
  const double threadBefore = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
  const double processBefore = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
  QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, &app, &QCoreApplication::quit);
  app.exec();
  const double elapsed = double(wall.elapsed()) / 1000.0;
  const double threadCpu = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - threadBefore;
  const double processCpu = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processBefore;
  window->OperatePollTimer()->setMode(Timer::ModeOff);

  const qsizetype batches = sim.receivedBytes().count("^ds;");
  const double batchRate = double(batches) / elapsed;
  const double cpuRate = threadCpu / elapsed;
  std::printf("Operate page against an instant simulator over TCP, %.1f s\n", elapsed);
  std::printf("batches per second:            %6.2f  (target at least %.0f)  %s\n", batchRate,
              kTargetBatchesPerSecond, batchRate >= kTargetBatchesPerSecond ? "ok" : "MISSED");
  std::printf("program CPU seconds per second: %6.4f  (target under %.2f)  %s\n", cpuRate, kTargetCpuPerSecond,
              cpuRate < kTargetCpuPerSecond ? "ok" : "MISSED");
  std::printf("whole process, simulator included: %.4f CPU s/s\n", processCpu / elapsed);
  std::printf("display painted: %s\n", qPrintable(window->OperateDisplay()->text().replace(u'\n', u'|')));
  return 0;
}
