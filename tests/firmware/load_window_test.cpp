// The Firmware page's send button and the load window: the refusals before any window opens, a whole load over the pty at 38400 bit/s, and the window's final states.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>

#include "core/App.h"
#include "firmware/FirmwareState.h"
#include "firmware/LoadWindow.h"
#include "link/LinkState.h"
#include "LoaderFixture.h"

namespace {

using bootrom::kBase;

const QString kRevisionLine = "Brantoke QLX3742 Utility for Linux Revision " + App::ShortVersion();

// Watches load windows from inside their modal show: how many opened, whether a close asked
// for during the load was refused, and the window as the load left it. When the load has
// ended and the window waits, it presses "Close".
class LoadWindowWatch : public QObject {
 public:
  LoadWindowWatch() {
    QCoreApplication::instance()->installEventFilter(this);
    m_poll.setInterval(20);
    connect(&m_poll, &QTimer::timeout, this, [this] { look(); });
    m_poll.start();
  }
  ~LoadWindowWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

  int opened = 0;
  bool triedCloseWhileLoading = false;
  bool closeRefused = false;
  // As the window stood when it waited for "Close", or when it went.
  QStringList log;
  int barValue = -1;
  int barMaximum = -1;
  bool waitedForClose = false;
  bool closeEnabledWhileWaiting = false;
  QString title;
  QRect geometry;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = qobject_cast<LoadWindow*>(watched);
    if (window && event->type() == QEvent::Show) ++opened;
    if (window && event->type() == QEvent::Hide && !waitedForClose) snapshot(window);
    return false;
  }

 private:
  void look() {
    LoadWindow* window = LoadWindow::existing();
    if (!window || !window->isVisible()) return;
    if (window->isLoading()) {
      if (!triedCloseWhileLoading) {
        triedCloseWhileLoading = true;
        closeRefused = !window->close();
        closeRefused = closeRefused && window->isVisible();
      }
      return;
    }
    // Waiting: the load has ended and left the bar full.
    const ProgressBar* bar = window->ProgressBar1();
    if (!window->CloseIt()->isEnabled() || bar->barValue() == 0 || bar->barValue() != bar->barMaximum()) return;
    waitedForClose = true;
    closeEnabledWhileWaiting = true;
    snapshot(window);
    window->CloseIt()->click();
  }
  void snapshot(LoadWindow* window) {
    log = window->ActivityLog()->text().split('\n', Qt::SkipEmptyParts);
    barValue = window->ProgressBar1()->barValue();
    barMaximum = window->ProgressBar1()->barMaximum();
    title = window->windowTitle();
    geometry = window->geometry();
  }

  QTimer m_poll;
};

class SendFirmware : public LoaderTest {
 protected:
  void press() { window->SendQLX3742Button_Action(window->SendQLX3742Button()); }
  // The amplifier waits in its boot loader at 38400 bit/s; the reset after the load is short.
  void fromTheBootLoader() {
    openSerial(38400);
    sim.setMode(SimMode::BootLoader);
    Globals::m_FirmwareStatus = "BootLoader";
    MCULoader::bootRomWaits.resetMs = 100;
  }
  LoadWindowWatch watch;
};

TEST_F(SendFirmware, OverTheNetworkOnlyTheRefusalIsShown) {
  Globals::m_Networked = true;
  press();
  EXPECT_EQ(output.transcript(), QStringList{"box: Cannot update firmware over network. Must use serial to load firmware"});
  EXPECT_EQ(watch.opened, 0);
  EXPECT_TRUE(window->SendQLX3742Button()->isEnabled());
}

TEST_F(SendFirmware, AnAmplifierThatDoesNotIdentifyGetsNoLoad) {
  openSerial(38400);
  sim.updateState([](AmpState& s) { s.identMain = "^QLX9999;"; });
  Globals::m_FirmwareStatus = "Main";
  folder.write(hex::image(bootrom::program(100)));

  press();
  EXPECT_EQ(output.transcript(), QStringList({"box: Connected device does not appear\n to be an Brantoke QLX3742",
                                              "Connected device does not appear to be an Brantoke QLX3742"}));
  EXPECT_EQ(watch.opened, 0);
  EXPECT_EQ(window->MCUinstalledText()->text(), "N/A");
  EXPECT_EQ(window->windowTitle(), "Brantoke QLX3742 Utility Revision " + App::ShortVersion());
  EXPECT_FALSE(window->SendQLX3742Button()->isEnabled());
  EXPECT_FALSE(window->SaveConfig()->isEnabled());
  EXPECT_EQ(sim.receivedBytes(), "^I;");
}

TEST_F(SendFirmware, WithoutALocalFileTheButtonComesBack) {
  VersionedFilename::m_mstrPath = "-";
  press();
  EXPECT_EQ(output.transcript(), QStringList({"box: A required firmware file is missing.\n\nCopy new files from Brantoke server.",
                                              "Ready"}));
  EXPECT_EQ(watch.opened, 0);
  EXPECT_TRUE(window->SendQLX3742Button()->isEnabled());
}

// The whole road at the line's real speed and waits: the main firmware at 115200 bit/s hands
// over to the boot ROM at 38400, takes two blocks and comes back with the new revision.
TEST_F(SendFirmware, ALoadOverTheSerialLineFromMainFirmwareToTheNewRevision) {
  const QByteArray program = bootrom::program(700);
  // Line time and the speed rule are what this load is about.
  sim.setPacing(SimTransport::Pty, SimPacing::Bytewise);
  sim.setInputPacing(true);
  sim.setSpeedRule(true);
  openSerial(115200);
  Globals::m_FirmwareStatus = "Main";
  sim.updateState([](AmpState& s) { s.revisionAfterReset = "01.26"; });
  folder.write(hex::image(program), "qlx3742fw126.hex");
  window->MCUavailableText()->setText("01.26");

  press();

  const QByteArray expected = "^I;^ld;UPD" + bootrom::blocksOf(program) + bootrom::endBlock() + "V;R";
  EXPECT_EQ(sim.receivedBytes().left(expected.size()).toHex(), expected.toHex());
  for (const SimWrite& w : sim.writes()) {
    if (w.bytes.startsWith("^ld;")) EXPECT_EQ(w.baud, 115200);
    if (w.bytes.startsWith("U")) EXPECT_EQ(w.baud, 38400);
  }
  const AmpState amp = sim.state();
  EXPECT_EQ(amp.flash.left(700), program);
  EXPECT_EQ(amp.flash.mid(700), QByteArray(MCULoader::kImageSize - 700, '\xFF'));
  EXPECT_EQ(amp.mode, SimMode::MainFirmware);
  EXPECT_EQ(amp.baudRate, 115200);

  const QStringList loadLog = {kRevisionLine,
                               "Verifying file \"qlx3742fw126.hex\"",
                               "QLX3742 firmware file \"qlx3742fw126.hex\" verified",
                               "Preparing QLX3742 for firmware download",
                               "Erasing flash memory",
                               "Sending firmware file \"qlx3742fw126.hex\" to QLX3742",
                               "Waiting 3 seconds for reset to complete",
                               "Loaded firmware revision 01.26",
                               "QLX3742 responded with revision 01.26",
                               "QLX3742 verification succeeded",
                               "Firmware load is complete"};
  EXPECT_EQ(watch.opened, 1);
  EXPECT_EQ(watch.log, loadLog);
  EXPECT_FALSE(watch.waitedForClose) << "a quiet success closes the window by itself";
  EXPECT_EQ(watch.title, "Loading QLX3742 Firmware");
  EXPECT_EQ(watch.geometry.size(), QSize(500, 317));
  EXPECT_EQ(watch.geometry.left(), window->contentGeometry().left() + (window->contentGeometry().width() - 500) / 2);
  EXPECT_EQ(watch.barMaximum, 700);
  EXPECT_EQ(watch.barValue, 1024);

  // The activity log has every line the load log shows but those for the load window alone.
  QStringList activity = {"Loading firmware from " + Globals::m_FolderPath};
  for (const QString& line : loadLog)
    if (!line.startsWith("Verifying file") && !line.startsWith("Preparing") && !line.startsWith("Waiting"))
      activity << line;
  EXPECT_EQ(output.transcript(), activity + QStringList{"Ready"});
  EXPECT_FALSE(Globals::m_loadingfirmware);
  EXPECT_EQ(LoadWindow::existing(), nullptr);
  EXPECT_EQ(window->MCUinstalledText()->text(), "01.26");
  EXPECT_TRUE(window->SendQLX3742Button()->isEnabled());
}

TEST_F(SendFirmware, AFailedLoadKeepsTheWindowUntilCloseAndRefusesToCloseBefore) {
  // Nothing answers: the state is unknown and no port is open.
  Globals::m_FirmwareStatus = "Unknown";
  MCULoader::bootRomWaits.handOverMs = 300;
  MCULoader::bootRomWaits.unlockTicks = 2;
  folder.write(hex::image(bootrom::program(100)));

  press();
  EXPECT_TRUE(watch.triedCloseWhileLoading);
  EXPECT_TRUE(watch.closeRefused);
  EXPECT_TRUE(watch.waitedForClose);
  EXPECT_EQ(watch.log, QStringList({kRevisionLine, "Verifying file \"qlx3742fw125.hex\"",
                                    "QLX3742 firmware file \"qlx3742fw125.hex\" verified",
                                    "Preparing QLX3742 for firmware download",
                                    "No response to Boot ROM Program Erase Unlock command",
                                    "QLX3742 firmware load failed"}));
  EXPECT_EQ(watch.barMaximum, 100);
  EXPECT_EQ(watch.barValue, 100);
  EXPECT_TRUE(output.transcript().endsWith("Ready"));
  EXPECT_FALSE(Globals::m_loadingfirmware);
  EXPECT_TRUE(window->SendQLX3742Button()->isEnabled());
  EXPECT_EQ(window->MCUinstalledText()->text(), "---");
}

// The serial line vanishes after the first of three blocks: within seconds the window says why
// and waits with "Close" enabled.
TEST_F(SendFirmware, ALinkLostMidLoadEndsItWithTheReasonAndCloseEnabled) {
  openSerial(38400);
  sim.setMode(SimMode::BootLoader);
  Globals::m_FirmwareStatus = "BootLoader";
  sim.hangUpAfterBlocks(1);
  folder.write(hex::image(bootrom::program(3 * 512)));
  const QString path = sim.ptyPath();

  QElapsedTimer clock;
  clock.start();
  press();
  EXPECT_LT(clock.elapsed(), 8000);
  ASSERT_TRUE(watch.waitedForClose);
  EXPECT_TRUE(watch.closeEnabledWhileWaiting);
  EXPECT_EQ(watch.log.mid(watch.log.indexOf("Sending firmware file \"qlx3742fw125.hex\" to QLX3742")),
            QStringList({"Sending firmware file \"qlx3742fw125.hex\" to QLX3742",
                         "Lost the serial port " + path + ": Input/output error",
                         "Firmware Block write failed at address: 486539776", "QLX3742 firmware load failed"}));
  EXPECT_EQ(output.transcript().count("Lost the serial port " + path + ": Input/output error"), 1);
  EXPECT_FALSE(Globals::m_loadingfirmware);
  EXPECT_TRUE(window->SendQLX3742Button()->isEnabled());
}

TEST_F(SendFirmware, AVerboseSuccessWaitsForCloseAndKeepsItsTrafficInTheLoadLog) {
  fromTheBootLoader();
  Globals::m_Verbose = true;
  folder.write(hex::image(bootrom::program(100)));

  press();
  ASSERT_TRUE(watch.waitedForClose);
  ASSERT_FALSE(watch.log.isEmpty());
  EXPECT_EQ(watch.log.first(), kRevisionLine);
  EXPECT_EQ(watch.log.last(), "Click \"Close\" to close this window");
  EXPECT_TRUE(watch.log.contains("Firmware load is complete")) << watch.log.join(u'|').toStdString();
  EXPECT_TRUE(watch.log.contains("Send \"U\""));
  EXPECT_EQ(watch.barValue, 100);
  const QStringList activity = output.transcript();
  EXPECT_TRUE(activity.contains("Firmware load is complete"));
  EXPECT_FALSE(activity.contains("Send \"U\"")) << "verbose-only lines go to the load log alone";
  EXPECT_FALSE(activity.contains("Click \"Close\" to close this window"));
  EXPECT_EQ(sim.state().flash.left(100), bootrom::program(100));
}

// How many lines the load log held each time it was painted.
class LoadLogPaints : public QObject {
 public:
  LoadLogPaints() { QCoreApplication::instance()->installEventFilter(this); }
  ~LoadLogPaints() override { QCoreApplication::instance()->removeEventFilter(this); }
  QList<int> lineCounts;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    LoadWindow* window = LoadWindow::existing();
    if (event->type() == QEvent::Paint && window && watched == window->ActivityLog()->viewport())
      lineCounts << window->ActivityLog()->text().count('\n');
    return false;
  }
};

// The traffic of every block keeps its order in the load log and reaches the screen while the
// load runs: each line is painted before the lines of the block after next have come.
TEST_F(SendFirmware, AVerboseLoadShowsEveryBlocksLinesInOrderWhileItRuns) {
  fromTheBootLoader();
  Globals::m_Verbose = true;
  const QByteArray program = bootrom::program(4 * 512);
  folder.write(hex::image(program));
  LoadLogPaints paints;

  press();
  ASSERT_TRUE(watch.waitedForClose);
  const qsizetype first = watch.log.indexOf("Sending firmware file \"qlx3742fw125.hex\" to QLX3742") + 1;
  ASSERT_GT(first, 0);
  // Each block's dump, then the boot ROM's answer with the time it took.
  QStringList expected;
  for (int k = 0; k < 5; ++k) {
    const QByteArray block = k < 4 ? bootrom::blocksOf(program).mid(k * 517, 517) : bootrom::endBlock();
    expected << "Send 517 bytes 0x" + QString::fromLatin1(block.toHex().toUpper())
             << QString("Response \"%1\"    \\d* msec").arg(k < 4 ? 'A' : 'B');
  }
  ASSERT_GE(watch.log.size(), first + expected.size());
  for (int i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const QString& shown = watch.log[first + i];
    if (i % 2 == 0)
      EXPECT_EQ(shown, expected[i]);
    else
      EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(expected[i])).match(shown).hasMatch())
          << shown.toStdString();
    const int before = int(first) + i;  // lines above it in the log
    const bool paintedSoon = std::any_of(paints.lineCounts.begin(), paints.lineCounts.end(),
                                         [before](int count) { return count > before && count <= before + 3; });
    EXPECT_TRUE(paintedSoon) << "line " << before << " was not on screen within its block";
  }
}

// The box about an unacknowledged end block waits for the user: the lines that tell why are
// on screen in the load log behind it.
TEST_F(SendFirmware, TheEndBlockBoxComesWithItsLinesOnScreen) {
  fromTheBootLoader();
  setBootRom([](BootRomFaults& f) { f.endBlockReply = "A"; });
  folder.write(hex::image(bootrom::program(2 * 512)));
  LoadLogPaints paints;
  QStringList logAtBox;
  int paintedLinesAtBox = -1;
  int endBlockBoxes = 0;
  // The end block's own box; whatever the rest of the load shows after it is not looked at.
  setModalMessageHook([&](const QString& text) {
    if (!text.startsWith("QLX3742 did not acknowledge end of download.")) return;
    ++endBlockBoxes;
    if (LoadWindow* window = LoadWindow::existing()) logAtBox = window->ActivityLog()->text().split('\n');
    if (!paints.lineCounts.isEmpty()) paintedLinesAtBox = paints.lineCounts.last();
  });

  press();
  setModalMessageHook({});
  EXPECT_EQ(endBlockBoxes, 1);
  ASSERT_GE(logAtBox.size(), 3);
  EXPECT_EQ(logAtBox.mid(logAtBox.size() - 3),
            QStringList({"QLX3742 did not acknowledge end of download", "Firmware load failed. Verify file source.", ""}));
  EXPECT_EQ(paintedLinesAtBox, logAtBox.size() - 1);
}

TEST_F(LoaderTest, TheLoadLogCopiesAndCutsOnlyASelection) {
  LoadWindow* loadWindow = LoadWindow::instance();
  TextArea* log = loadWindow->ActivityLog();
  loadWindow->SetActivityLog("one\ntwo\n");
  EXPECT_EQ(log->selStart(), log->textLength()) << "the insertion point follows each line";

  QApplication::clipboard()->setText("before");
  QKeyEvent ctrlX(QEvent::KeyPress, Qt::Key_X, Qt::ControlModifier, "x");
  QApplication::sendEvent(log, &ctrlX);
  EXPECT_EQ(log->text(), "one\ntwo\n") << "nothing selected, nothing cut";
  EXPECT_EQ(QApplication::clipboard()->text(), "before");

  log->setSelStart(4);
  log->setSelLength(3);
  QApplication::sendEvent(log, &ctrlX);
  EXPECT_EQ(log->text(), "one\n\n");
  EXPECT_EQ(QApplication::clipboard()->text(), "two");
  delete loadWindow;
}

}  // namespace
