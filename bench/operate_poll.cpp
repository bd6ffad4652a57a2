// Runs the Operate page offscreen against the simulator and reports batches per second and the program's CPU time per second.
//
//   operate_poll [seconds] [--pty [bit/s]] [--changing]
//
// By default over TCP with no pacing; --pty polls over the simulator's pty at its line speed
// (default 38400 bit/s), paced at 10 bits a byte; --changing makes every front-panel value the
// simulator reports change every batch, so every control is repainted each time.
#include <time.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QStyleFactory>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/Globals.h"
#include "app/Window1.h"
#include "BenchEnvironment.h"
#include "link/DataIO.h"
#include "link/LinkState.h"
#include "panel/Operate.h"
#include "sim/AmpSimulator.h"
#include "sim/FrontPanel.h"
#include "sim/SimProtocol.h"
#include "ui/FormKit.h"

namespace {

constexpr int kDefaultSeconds = 30;
constexpr double kTargetBatchesPerSecond = 18.0;
constexpr double kTargetCpuPerSecond = 0.05;
// The worst case: paced over a pty and every value changing every batch.
constexpr double kTargetBatchesPerSecondWorst = 19.9;
constexpr double kTargetCpuPerSecondWorst = 0.02;
constexpr int kDefaultLineSpeed = 38400;

// Every value the front panel reports moves on at each display query, the last of each batch.
void changeEverything(SimFrontPanel& p) {
  static int step = 0;
  ++step;
  p.frequency = QByteArray::number(14000 + step % 350).rightJustified(5, '0');
  p.antenna = 1 + step % 2;
  p.band = step % 11;
  p.atuInline = step % 2;
  p.atuMode = step % 2 ? "B" : "I";
  p.side = step % 2 ? "T" : "A";
  p.mode = step % 2 ? "1" : "0";
  p.tuneState = step % 2 ? "1" : "0";
  p.capacitor = quint8(step * 7);
  p.inductor = quint8(step * 5);
  p.fault = step % 3;
  p.overdrive = step % 4;
  p.paCurrent = step % 400;
  p.paVoltage = 50000 + step % 4000;
  p.powerForward = step % 1500;
  p.powerInput = step % 90;
  p.powerReflected = step % 60;
  p.powerDissipated = step % 700;
  p.swr = 10 + step % 30;
  p.swrBypass = 10 + step % 40;
  p.temp = 30 + step % 40;
}

// Wraps the main firmware's text protocol: before each "^ds;" is answered, the panel moves on.
class ChangingPanel : public SimProtocol {
public:
  explicit ChangingPanel(const SimCommandTable* table) : m_inner(table) {}
  void receive(char byte, SimContext& ctx) override {
    m_tail = (m_tail + byte).right(4);
    if (m_tail.compare("^ds;", Qt::CaseInsensitive) == 0) changeEverything(ctx.state().panel);
    m_inner.receive(byte, ctx);
  }
  void lineNoise(SimContext& ctx) override { m_inner.lineNoise(ctx); }

private:
  CommandProtocol m_inner;
  QByteArray m_tail;
};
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
  int seconds = kDefaultSeconds;
  int lineSpeed = 0;  // 0: TCP
  bool changing = false;
  for (int i = 1; i < argc; ++i) {
    const QByteArray arg = argv[i];
    if (arg == "--pty") {
      lineSpeed = kDefaultLineSpeed;
      if (i + 1 < argc && std::atoi(argv[i + 1]) > 0) lineSpeed = std::atoi(argv[++i]);
    } else if (arg == "--changing") {
      changing = true;
    } else if (std::atoi(argv[i]) > 0) {
      seconds = std::atoi(argv[i]);
    } else {
      std::fprintf(stderr, "usage: operate_poll [seconds] [--pty [bit/s]] [--changing]\n");
      return 2;
    }
  }

  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  BenchEnvironment::findHelpFolder();

  AmpSimulator sim;
  SimCommandTable panelCommands;
  addFrontPanelCommands(panelCommands);
  if (changing)
    sim.setProtocol(SimMode::MainFirmware, [&panelCommands] { return std::make_unique<ChangingPanel>(&panelCommands); });
  Window1* window = Window1::instance();
  Operate::fillRelayTables();
  Globals::m_FirmwareStatus = QStringLiteral("Main");
  Globals::m_AdvancedMode = true;
  DataIO* link = window->DataIO1();
  if (lineSpeed > 0) {
    sim.setBaudRate(lineSpeed);
    sim.setPacing(SimTransport::Pty, SimPacing::Bytewise);
    if (!sim.startPty()) {
      std::fprintf(stderr, "operate_poll: no pty\n");
      return 1;
    }
    Globals::m_Networked = false;
    link->SerialPort = sim.ptyPath();
    link->Baud = rateCodeOfBitsPerSecond(lineSpeed);
    Globals::m_dwBaudRate = lineSpeed;
  } else {
    sim.setPacing(SimTransport::Tcp, SimPacing::Instant);
    sim.setInputPacing(false);
    if (!sim.startTcp()) {
      std::fprintf(stderr, "operate_poll: the simulator does not listen\n");
      return 1;
    }
    Globals::m_Networked = true;
    Globals::m_IP = QStringLiteral("127.0.0.1");
    Globals::m_PortNum = sim.tcpPort();
  }
  if (!link->Open()) {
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
  // A loop of its own: quitting the application's would take the window down before it is read.
  QEventLoop loop;
  QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
  const double elapsed = double(wall.elapsed()) / 1000.0;
  const double threadCpu = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - threadBefore;
  const double processCpu = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processBefore;
  window->OperatePollTimer()->setMode(Timer::ModeOff);

  const qsizetype batches = sim.receivedBytes().count("^ds;");
  const double batchRate = double(batches) / elapsed;
  const double cpuRate = threadCpu / elapsed;
  const bool worst = lineSpeed > 0 && changing;
  const double batchTarget = worst ? kTargetBatchesPerSecondWorst : kTargetBatchesPerSecond;
  const double cpuTarget = worst ? kTargetCpuPerSecondWorst : kTargetCpuPerSecond;
  if (lineSpeed > 0)
    std::printf("Operate page over the simulator's pty at %d bit/s, paced", lineSpeed);
  else
    std::printf("Operate page against an instant simulator over TCP");
  std::printf(", %s, %.1f s\n", changing ? "every value changing every batch" : "values steady", elapsed);
  std::printf("batches per second:            %6.2f  (target at least %.1f)  %s\n", batchRate, batchTarget,
              batchRate >= batchTarget ? "ok" : "MISSED");
  std::printf("program CPU seconds per second: %6.4f  (target under %.2f)  %s\n", cpuRate, cpuTarget,
              cpuRate < cpuTarget ? "ok" : "MISSED");
  std::printf("whole process, simulator included: %.4f CPU s/s\n", processCpu / elapsed);
  std::printf("display painted: %s\n", qPrintable(window->OperateDisplay()->text().replace(u'\n', u'|')));
  return 0;
}
