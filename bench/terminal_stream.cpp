// Streams long answers into the Command Tester's terminal over the simulator's pty at 38400 bit/s and reports the GUI thread's CPU per second, the receive events handled, and whether the transcript is the one built byte by byte.
//
//   terminal_stream [seconds] [answer bytes ...]     (defaults: 30 s, answers of 300 and 3000 bytes)
#include <time.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QSerialPort>
#include <QStyleFactory>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "core/Globals.h"
#include "app/Window1.h"
#include "BenchEnvironment.h"
#include "link/DataIO.h"
#include "link/LinkState.h"
#include "sim/AmpSimulator.h"
#include "tester/Terminal.h"
#include "ui/FormKit.h"

namespace {

constexpr int kDefaultSeconds = 30;
constexpr int kLineSpeed = 38400;
constexpr double kTargetCpuPerSecond = 0.10;
// At 10 bits a byte a 3000-byte answer holds the line for about 781 ms and fits in the period;
// beyond 3840 bytes, answers would queue up behind each other.
constexpr int kAnswerPeriodMs = 1000;

// Counts only the calling thread's processor time, so time spent asleep in the event loop adds
// nothing, nor does work done on other threads.
double threadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// An answer of n bytes as a device might send it: text with a line end now and then, and a few
// bytes the terminal spells out.
QByteArray answerOf(int n) {
  // The result is n + 1 bytes long, because the closing ';' is added after the loop; streamOnce
  // therefore asks for one byte less than it wants.
  QByteArray bytes;
  bytes.reserve(n);
  for (int i = 0; bytes.size() < n; ++i) {
    // The order of the tests matters where two match: i = 2750 would be a 0xB0 byte, but 2750 % 64
    // is 62, so it becomes the '\r'. A 300-byte answer holds a single 0xB0, at 250.
    if (i % 64 == 62) bytes.append('\r');
    else if (i % 64 == 63) bytes.append('\n');
    else if (i % 500 == 250) bytes.append(char(0xB0));
    else bytes.append(char('A' + i % 26));
  }
  bytes.append(';');
  return bytes;
}

// Runs one answer size on a fresh simulator and the shared window. The result tells only whether
// the transcript matched; a missed CPU target is printed but does not fail the run.
bool streamOnce(int seconds, int answerBytes) {
  AmpSimulator sim;
  sim.setBaudRate(kLineSpeed);
  sim.setPacing(SimTransport::Pty, SimPacing::Bytewise);
  const QByteArray answer = answerOf(answerBytes - 1);
  sim.addCommand(SimMode::MainFirmware, "zz",
                 [answer](SimContext&, const QByteArray&) -> std::optional<QByteArray> { return answer; });
  if (!sim.startPty()) {
    std::fprintf(stderr, "terminal_stream: no pty\n");
    return false;
  }

  Window1* window = Window1::instance();
  Globals::m_Networked = false;
  Globals::m_FirmwareStatus = QStringLiteral("Main");
  Globals::m_TabPanel = Globals::kTesterPage;
  window->TabPanel1()->setValue(Globals::kTesterPage);
  window->mStartup = false;
  DataIO* link = window->DataIO1();
  // The link is given the window's own serial port, the same object whose readyRead is counted
  // below.
  link->setMedia({window->Serial1(), window->NetworkSocket(), &window->m_QLXdata});
  link->SerialPort = sim.ptyPath();
  link->Baud = rateCodeOfBitsPerSecond(kLineSpeed);
  if (!link->Open()) {
    std::fprintf(stderr, "terminal_stream: cannot open %s\n", qPrintable(sim.ptyPath()));
    return false;
  }
  TextArea* terminal = window->TesterTermField();
  // The window outlives each run, so the terminal must start empty for its text to be compared
  // with this simulator's bytes alone.
  terminal->setText(QString());

  int events = 0;
  const auto counter = QObject::connect(window->Serial1(), &QSerialPort::readyRead, [&] { ++events; });
  int asked = 0;
  QTimer ask;
  ask.setTimerType(Qt::PreciseTimer);
  // The first question goes out one full period after the start, not at once. The count of
  // questions later tells how many bytes to wait for.
  QObject::connect(&ask, &QTimer::timeout, [&] {
    ++asked;
    link->Write(QStringLiteral("^zz;"));
  });
  ask.start(kAnswerPeriodMs);

  QElapsedTimer wall;
  wall.start();
  const double cpuBefore = threadCpuSeconds();
  QEventLoop loop;
  QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
  ask.stop();
  const double elapsed = double(wall.elapsed()) / 1000.0;
  // Read before the settling loops below, so the processor time covers the same stretch as
  // elapsed.
  const double cpu = threadCpuSeconds() - cpuBefore;
  // What is still on the line arrives without more questions; its cost is not counted.
  QElapsedTimer settle;
  settle.start();
  // Waits for the simulator to have sent everything asked for, for example 30 x 3000 = 90000
  // bytes, but gives up after 5 seconds so that a lost question cannot hang the run.
  while (settle.elapsed() < 5000 && sim.sentBytes().size() < qsizetype(asked) * answer.size())
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  // Sent is not yet received: another 300 ms of event handling lets the last bytes reach the
  // terminal.
  settle.restart();
  while (settle.elapsed() < 300) QApplication::processEvents(QEventLoop::AllEvents, 20);
  // The lambda refers to the local counter while the port lives on in the window, so the
  // connection must not outlast this function.
  QObject::disconnect(counter);

  // The transcript as the byte-by-byte form builds it: the newest characters of all of it.
  const QByteArray all = sim.sentBytes();
  const QString expected = escapeDeviceBytes(all);
  const QString shown = terminal->text();
  // The terminal keeps only the newest text, so what it shows must be the tail of the expected
  // transcript. An empty string is a tail of anything and is ruled out first; once the transcript
  // has outgrown the limit, at least kKept characters must remain.
  const bool same = !shown.isEmpty() && expected.endsWith(shown) && shown.size() <= terminal::kLimit + 4 &&
                    (expected.size() <= terminal::kLimit || shown.size() >= terminal::kKept);
  if (!same && qEnvironmentVariableIsSet("TERMINAL_STREAM_DEBUG")) {
    // k counts the characters that agree from the end backwards; the tails printed below show up
    // to 40 characters on either side of the point where they part.
    qsizetype k = 0;
    while (k < shown.size() && k < expected.size() && shown[shown.size() - 1 - k] == expected[expected.size() - 1 - k]) ++k;
    std::fprintf(stderr, "expected %lld shown %lld; equal tail %lld\nexpected tail: %s\nshown tail: %s\n",
                 (long long)expected.size(), (long long)shown.size(), (long long)k,
                 qPrintable(expected.right(k + 40).left(80)), qPrintable(shown.right(k + 40).left(80)));
  }
  // Closed by hand while the simulator and its pty still exist, as the link belongs to the window
  // and not to this run.
  link->Close();
  terminal->setText(QString());

  const double cpuRate = cpu / elapsed;
  std::printf("%6d-byte answers, %d asked in %.1f s: %7lld bytes, %6.0f receive events per s\n", answerBytes, asked,
              elapsed, static_cast<long long>(all.size()), double(events) / elapsed);
  std::printf("        GUI thread CPU %.4f s per s (target <= %.2f) %s; transcript %s (%lld characters shown)\n",
              cpuRate, kTargetCpuPerSecond, cpuRate <= kTargetCpuPerSecond ? "ok" : "MISSED",
              same ? "the same as byte by byte" : "DIFFERS", static_cast<long long>(shown.size()));
  std::fflush(stdout);
  return same;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  BenchEnvironment environment;
  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  BenchEnvironment::findHelpFolder();

  // Text that is not a number reads as 0 and is raised to 1 second.
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultSeconds;
  QList<int> sizes;
  for (int i = 2; i < argc; ++i)
    if (std::atoi(argv[i]) > 1) sizes << std::atoi(argv[i]);
  // Sizes of 1 or less and words that are not numbers were skipped above; if nothing is left, the
  // defaults apply.
  if (sizes.isEmpty()) sizes = {300, 3000};

  std::printf("the Command Tester's terminal under a stream over the simulator's pty at %d bit/s, %d s each\n",
              kLineSpeed, seconds);
  bool ok = true;
  // The call comes before && so that a mismatch at one size does not skip the next.
  for (int size : sizes) ok = streamOnce(seconds, size) && ok;
  return ok ? 0 : 1;
}
