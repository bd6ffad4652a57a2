// Builds and opens the main window, then the configuration editor, offscreen up to each one's first paint, and reports the time (or, under valgrind, the instructions) each took; another build's copy of this program can run alternately beside it.
//
//   window_open [runs] [--against OTHER_WINDOW_OPEN] [--instructions]
//
// Each run is a fresh process: the main window and the editor are built once a program. The
// medians of the runs are reported; with --against the two programs take turns, so that a busy
// machine slows both alike. --instructions runs each program once under callgrind instead and
// counts only what the build and open of each window executes.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTimer>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/Window1.h"
#include "BenchEnvironment.h"
#include "editor/EditConfigV3.h"
#include "ui/FormKit.h"

namespace {

constexpr int kDefaultRuns = 20;
// Far beyond any build and open, even under valgrind: a window that never paints (a modal message
// in its start-up, say) ends the run instead of holding it for ever.
constexpr int kPaintTimeoutMs = 120000;
constexpr int kRunTimeoutMs = 10 * kPaintTimeoutMs;

// Sees the first paint of any widget in a window of kind W. It watches the whole application from
// before the window exists: its start-up may already run the event loop and paint.
template <class W>
class PaintWatch : public QObject {
public:
  // The bound runs from before the window is made: its start-up may already hold the run.
  PaintWatch() {
    qApp->installEventFilter(this);
    m_bound.setSingleShot(true);
    QObject::connect(&m_bound, &QTimer::timeout, [] {
      std::fprintf(stderr, "window_open: no paint within %d s\n", kPaintTimeoutMs / 1000);
      std::_Exit(1);
    });
    m_bound.start(kPaintTimeoutMs);
  }
  void waitForPaint() {
    while (!m_painted) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    m_bound.stop();
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType())
      if (dynamic_cast<W*>(static_cast<QWidget*>(watched)->window())) m_painted = true;
    return false;
  }

private:
  bool m_painted = false;
  QTimer m_bound;
};

// The two measured spans. Their names are what callgrind is told to count in; they stay out of
// line so that the count has a function to start and stop at.
[[gnu::noinline]] Window1* benchOpenMainWindow() {
  PaintWatch<Window1> watch;
  Window1* window = Window1::instance();
  watch.waitForPaint();
  return window;
}

[[gnu::noinline]] EditConfigV3* benchOpenEditor() {
  PaintWatch<EditConfigV3> watch;
  EditConfigV3* editor = EditConfigV3::instance();
  editor->QueryTimer()->setMode(Timer::ModeOff);
  editor->show();
  watch.waitForPaint();
  return editor;
}

// One run: prints the nanoseconds of each span on a line of its own.
int runOnce(int argc, char** argv) {
  BenchEnvironment environment;
  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  BenchEnvironment::findHelpFolder();
  // Without it the window takes its error road, which is not the start-up to measure.
  if (!QDir(Globals::appHelpFolder).exists()) {
    std::fprintf(stderr, "window_open: no %s (build the shipped_content target)\n", qPrintable(Globals::appHelpFolder));
    return 1;
  }
  QElapsedTimer timer;
  timer.start();
  benchOpenMainWindow();
  const qint64 mainNs = timer.nsecsElapsed();
  timer.restart();
  EditConfigV3* editor = benchOpenEditor();
  const qint64 editorNs = timer.nsecsElapsed();
  std::printf("main %lld\neditor %lld\n", static_cast<long long>(mainNs), static_cast<long long>(editorNs));
  std::fflush(stdout);
  editor->hide();
  // The windows go with the process: their close sequences are not what is measured.
  std::_Exit(0);
}

struct Figures {
  double main = 0;
  double editor = 0;
  bool ok = false;
};

// Offscreen, with a runtime folder of the benchmark's own where the session gives none.
QProcessEnvironment offscreen() {
  static QTemporaryDir runtime;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  if (!env.contains(QStringLiteral("QT_QPA_PLATFORM"))) env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  if (!env.contains(QStringLiteral("XDG_RUNTIME_DIR"))) env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
  return env;
}

bool runProcess(const QString& program, const QStringList& args, QByteArray* out) {
  QProcess process;
  process.setProcessEnvironment(offscreen());
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.start(program, args);
  if (!process.waitForFinished(kRunTimeoutMs) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    std::fprintf(stderr, "window_open: %s %s failed\n", qPrintable(program), qPrintable(args.join(u' ')));
    return false;
  }
  *out = process.readAllStandardOutput();
  return true;
}

Figures timedRun(const QString& program) {
  QByteArray out;
  Figures figures;
  if (!runProcess(program, {QStringLiteral("--once")}, &out)) return figures;
  const QRegularExpression line(QStringLiteral("^(main|editor) (\\d+)$"), QRegularExpression::MultilineOption);
  for (auto it = line.globalMatch(QString::fromLatin1(out)); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    const double ms = match.captured(2).toDouble() / 1e6;
    (match.captured(1) == QLatin1String("main") ? figures.main : figures.editor) = ms;
  }
  figures.ok = figures.main > 0 && figures.editor > 0;
  return figures;
}

// The instructions callgrind counts inside the named function and what it calls.
double instructionsIn(const QString& valgrind, const QString& program, const char* function) {
  QTemporaryDir dir;
  const QString outFile = dir.filePath(QStringLiteral("callgrind.out"));
  QByteArray ignored;
  if (!runProcess(valgrind,
                  {QStringLiteral("-q"), QStringLiteral("--tool=callgrind"), QStringLiteral("--callgrind-out-file=") + outFile,
                   QStringLiteral("--toggle-collect=*%1*").arg(QLatin1String(function)), program,
                   QStringLiteral("--once")},
                  &ignored))
    return 0;
  QFile file(outFile);
  if (!file.open(QIODevice::ReadOnly)) return 0;
  const QRegularExpression total(QStringLiteral("^(?:summary|totals): (\\d+)"), QRegularExpression::MultilineOption);
  const QRegularExpressionMatch match = total.match(QString::fromLatin1(file.readAll()));
  return match.hasMatch() ? match.captured(1).toDouble() : 0;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void printRow(const char* what, double mine, double other, bool against, const char* unit, int decimals) {
  std::printf("%-36s %12.*f %s", what, decimals, mine, unit);
  if (against) std::printf("   against %12.*f %s   (%+.1f%%)", decimals, other, unit, (mine / other - 1) * 100);
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int runs = kDefaultRuns;
  QString against;
  bool instructions = false;
  for (int i = 1; i < argc; ++i) {
    const QByteArray arg = argv[i];
    if (arg == "--once") return runOnce(argc, argv);
    if (arg == "--against" && i + 1 < argc) {
      against = QFileInfo(QString::fromLocal8Bit(argv[++i])).absoluteFilePath();
    } else if (arg == "--instructions") {
      instructions = true;
    } else if (std::atoi(argv[i]) > 0) {
      runs = std::atoi(argv[i]);
    } else {
      std::fprintf(stderr, "usage: window_open [runs] [--against OTHER_WINDOW_OPEN] [--instructions]\n");
      return 2;
    }
  }
  QCoreApplication app(argc, argv);
  const QString self = QCoreApplication::applicationFilePath();
  const bool paired = !against.isEmpty();

  if (instructions) {
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    if (valgrind.isEmpty()) {
      std::fprintf(stderr, "window_open: --instructions needs valgrind on the PATH\n");
      return 1;
    }
    std::printf("Instructions (callgrind), one run each\n");
    const double mainMine = instructionsIn(valgrind, self, "benchOpenMainWindow");
    const double mainOther = paired ? instructionsIn(valgrind, against, "benchOpenMainWindow") : 0;
    const double editorMine = instructionsIn(valgrind, self, "benchOpenEditor");
    const double editorOther = paired ? instructionsIn(valgrind, against, "benchOpenEditor") : 0;
    if (mainMine <= 0 || editorMine <= 0 || (paired && (mainOther <= 0 || editorOther <= 0))) return 1;
    printRow("main window built and open:", mainMine / 1e6, mainOther / 1e6, paired, "M", 1);
    printRow("editor built and open:", editorMine / 1e6, editorOther / 1e6, paired, "M", 1);
    return 0;
  }

  std::vector<double> mainMine, editorMine, mainOther, editorOther;
  for (int run = 0; run < runs; ++run) {
    // Alternate which goes first, so neither always follows the other's cache traffic.
    for (int turn = 0; turn < (paired ? 2 : 1); ++turn) {
      const bool mine = !paired || (turn == 0) == (run % 2 == 0);
      const Figures f = timedRun(mine ? self : against);
      if (!f.ok) return 1;
      (mine ? mainMine : mainOther).push_back(f.main);
      (mine ? editorMine : editorOther).push_back(f.editor);
    }
  }
  std::printf("Wall time to the first paint, median of %d run%s%s\n", runs, runs == 1 ? "" : "s",
              paired ? " alternating" : "");
  printRow("main window built and open:", median(mainMine), paired ? median(mainOther) : 0, paired, "ms", 2);
  printRow("editor built and open:", median(editorMine), paired ? median(editorOther) : 0, paired, "ms", 2);
  return 0;
}
