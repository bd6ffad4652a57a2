// The Operate page's poll cycle against the simulator: batch rotation, pausing and resuming, the watchdog, the tick rules and the power box's pause.
#include "PanelFixture.h"

#include <QSerialPort>

#include "link/LinkMessages.h"
#include "platform/SerialPorts.h"
#include "support/StatusCapture.h"

namespace {

using paneltest::waitFor;

class PollCycle : public PanelFixture {};

// The times the simulator received each chunk that holds text, in milliseconds.
QList<double> timesOf(const AmpSimulator& sim, const QByteArray& text) {
  QList<double> out;
  for (const SimWrite& w : sim.writes())
    if (w.bytes.contains(text)) out.append(w.ms);
  return out;
}

TEST_F(PollCycle, WritesTheSevenBatchesInRotationAndPaintsTheReplies) {
  enterOperatePage();
  const QByteArray expected = batches(1, 9);
  ASSERT_TRUE(waitForWire(expected, 3000)) << wire().constData();
  // Nothing but the batches: the painting and the decoder send nothing of their own.
  EXPECT_TRUE(expected.startsWith(wire()) || wire().startsWith(expected)) << wire().constData();
  EXPECT_EQ(window->OperateDisplay()->text(), QString::fromLatin1(frontPanelDisplay(sim.state().panel)));
  EXPECT_EQ(window->OperatePAVoltage()->text(), "52.3");
}

// With the line's time turned on (a serial-to-network bridge at 9600 bit/s, about 1 ms a byte),
// a batch waits for the previous batch's display reply: never two batches in flight.
TEST_F(PollCycle, AtLineSpeedOnlyOneBatchWaitsForItsDisplayReply) {
  sim.setBaudRate(9600);
  sim.setPacing(SimTransport::Tcp, SimPacing::WholeReply);
  sim.setInputPacing(true);
  enterOperatePage();
  qsizetype inFlight = 0;
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 1500) {
    inFlight = std::max(inFlight, wire().count("^ds;") - sim.sentBytes().count("^DS"));
    QTest::qWait(2);
  }
  EXPECT_LE(inFlight, 1);
  EXPECT_GE(wire().count("^ds;"), 7) << "the cycle keeps going at the line's pace";
  EXPECT_TRUE(wire().startsWith(batches(1, 7))) << wire().constData();
}

TEST_F(PollCycle, BatchSevenWrapsToBatchOne) {
  window->m_batchCount = 6;
  enterOperatePage();
  ASSERT_TRUE(waitForWire(batches(7, 2)));
  EXPECT_TRUE(wire().startsWith(batches(7, 2)));
}

TEST_F(PollCycle, PausesOffThePageAndResumesWithTheNextBatch) {
  enterOperatePage();
  ASSERT_TRUE(waitForWire(batches(1, 3)));
  // A tick on another page switches the timer off, even when the page switch did not.
  Globals::m_TabPanel = 3;
  ASSERT_TRUE(waitFor([&] { return window->OperatePollTimer()->mode() == Timer::ModeOff; }, 500));
  settle(100);
  const qint64 last = window->m_batchCount;
  const QByteArray sent = wire();
  settle(200);
  EXPECT_EQ(wire(), sent) << "polled off the Operate page";
  ASSERT_EQ(sent, batches(1, int(last == 0 ? 7 : last)));

  sim.clearLog();
  enterOperatePage();
  ASSERT_TRUE(waitForWire(batches(last + 1, 2)));
  EXPECT_TRUE(wire().startsWith(batches(last + 1, 2))) << wire().constData();
}

// A silent amplifier: each batch is followed by 40 counted ticks, then the next goes anyway;
// the page keeps being painted and nothing else is sent.
TEST_F(PollCycle, TheWatchdogRestartsASilentCycleAfterFortyTicks) {
  sim.setSilent(true);
  enterOperatePage();
  ASSERT_TRUE(waitForWire(batches(1, 2), 4000));
  const QList<double> displays = timesOf(sim, "^ds;");
  ASSERT_GE(displays.size(), 2);
  const double gap = displays[1] - displays[0];
  EXPECT_GE(gap, 40 * 50 - 60);
  // At most 41 ticks, with room for a loaded machine, whose timer ticks come late.
  EXPECT_LE(gap, 1.7 * 41 * 50);
  EXPECT_TRUE(wire().startsWith(batches(1, 2)));

  // The amplifier answers again: the cycle runs at full pace without waiting for the watchdog.
  sim.setSilent(false);
  sim.clearLog();
  window->m_CTS = true;
  ASSERT_TRUE(waitForWire(batches(3, 4), 1500));
}

// The tick's rules, one tick at a time with the timer itself off, as the wire shows them: a
// silent amplifier's next batch goes on the 41st tick after the last (40 counted, then the send).
TEST_F(PollCycle, OneTickFollowsTheRules) {
  sim.setSilent(true);
  Globals::m_TabPanel = paneltest::kOperatePage;
  Timer* timer = window->OperatePollTimer();
  auto tick = [&](int count = 1) {
    for (int i = 0; i < count; ++i) {
      window->OperatePollTimer_Action(timer);
      settle(3);  // the poll thread's run comes from the event loop
    }
  };
  // Ticks until the next batch: exactly n, whatever the machine's speed.
  auto expectBatchOnTick = [&](int n, qint64 batch) {
    sim.clearLog();
    tick(n - 1);
    settle(60);
    EXPECT_TRUE(wire().isEmpty()) << "sent before tick " << n << ": " << wire().constData();
    tick();
    EXPECT_TRUE(waitForWire(batches(batch, 1), 500)) << "nothing on tick " << n;
    settle(30);
    EXPECT_EQ(wire(), batches(batch, 1));
  };

  // Clear to send on entering the page: the first tick paints and sends batch 1.
  window->mStartup = false;
  window->m_CTS = true;
  Operate::m_currentDisplay = "PAINTED\nBY TICK";
  expectBatchOnTick(1, 1);
  EXPECT_EQ(window->OperateDisplay()->text(), "PAINTED\nBY TICK");
  expectBatchOnTick(41, 2);

  // Ticks under the start-up guard send nothing and are not counted.
  window->mStartup = true;
  sim.clearLog();
  tick(25);
  settle(60);
  EXPECT_TRUE(wire().isEmpty());
  window->mStartup = false;
  expectBatchOnTick(41, 3);

  // Clear to send while a run is under way: nothing; once it has ended, the next tick sends.
  window->m_CTS = true;
  window->m_threadRunning = true;
  sim.clearLog();
  tick(10);
  settle(60);
  EXPECT_TRUE(wire().isEmpty());
  EXPECT_TRUE(window->m_CTS);
  window->m_threadRunning = false;
  expectBatchOnTick(1, 4);

  // Another page: the timer switches itself off and nothing is sent.
  timer->setMode(Timer::ModeMultiple);
  Globals::m_TabPanel = 0;
  window->m_CTS = true;
  sim.clearLog();
  tick();
  EXPECT_EQ(timer->mode(), Timer::ModeOff);
  settle(60);
  EXPECT_TRUE(wire().isEmpty());
}

// Switching the amplifier on: the power command twice, a pause of 500 ms, then the next batch
// without waiting for the watchdog.
TEST_F(PollCycle, PowerOnPausesThenSendsTheNextBatch) {
  sim.updateState([](AmpState& s) { s.panel.powerOn = false; });
  enterOperatePage();
  ASSERT_TRUE(waitForWire(batches(1, 1)));
  settle(60);
  ASSERT_FALSE(window->OperateCBPower()->value());

  window->OperateCBPower()->setValue(true);  // returns after the pause
  EXPECT_EQ(Operate::m_currentPowerStatus, 1);
  ASSERT_TRUE(waitForWire(batches(1, 2), 1000));

  const QList<double> power = timesOf(sim, "^on1;^on1;");
  const QList<double> displays = timesOf(sim, "^ds;");
  ASSERT_EQ(power.size(), 1);
  ASSERT_GE(displays.size(), 2);
  EXPECT_TRUE(wire().startsWith(batches(1, 1) + "^on1;^on1;" + batches(2, 1))) << wire().constData();
  EXPECT_GE(displays[1] - power[0], 490);
  // The pause and one tick, with room for a loaded machine: not the watchdog's 40 ticks.
  EXPECT_LE(displays[1] - power[0], 1.7 * (500 + 50));

  // The amplifier is on now and answers; the page follows it.
  ASSERT_TRUE(waitFor([&] { return window->OperateDisplay()->text() == QString::fromLatin1(frontPanelDisplay(sim.state().panel)); }, 2000));
  EXPECT_TRUE(window->OperateCBPower()->value());

  // Switching it off sends one command at once and does not pause.
  sim.clearLog();
  leaveOperatePage(2);
  settle(60);
  QElapsedTimer clock;
  clock.start();
  window->OperateCBPower()->setValue(false);
  EXPECT_LT(clock.elapsed(), 500) << "switching off takes no pause";
  EXPECT_EQ(Operate::m_currentPowerStatus, 0);
  settle();
  EXPECT_EQ(wire(), "^on0;");
}

// Garbage, cut replies and out-of-range values on the wire: the cycle goes on and sends only
// its batches.
TEST_F(PollCycle, BadRepliesNeitherStallNorSend) {
  sim.addCommand(SimMode::MainFirmware, "bn", [](SimContext&, const QByteArray&) -> std::optional<QByteArray> {
    return QByteArray("^BN99;^CRzz;^XY;;^FQ99999999;^TM-999;^PWF");
  });
  sim.addCommand(SimMode::MainFirmware, "pc", [](SimContext&, const QByteArray&) -> std::optional<QByteArray> {
    return QByteArray("7;^SW009;^VMH;^OC;^AN;\x01\xff garbage");
  });
  enterOperatePage();
  // At the pace of an answering amplifier: no batch waited for the watchdog.
  ASSERT_TRUE(waitForWire(batches(1, 9), 1500)) << wire().constData();
  EXPECT_TRUE(batches(1, 14).startsWith(wire())) << wire().constData();
  EXPECT_EQ(Operate::m_currentBand, 99);
  EXPECT_EQ(window->OperateAnt()->text(), "1");
}

// The link vanishes while the page polls: the loss is logged once, the cycle keeps to its
// watchdog without writing, and once the user has opened the link again the batches resume.
class PollLinkLoss : public PanelFixture, public ::testing::WithParamInterface<SimTransport> {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    if (HasFatalFailure()) return;
    setLinkMessageHook([](LinkMessageKind, const QString&) {});
    setSerialPortListHook([this] { return QStringList{sim.ptyPath()}; });
    if (serial()) {
      link()->Close();
      Globals::m_Networked = false;
      ASSERT_TRUE(sim.startPty());
      reconnect();
      ASSERT_TRUE(window->Serial1()->isOpen());
    }
    sim.clearLog();
    status.clear();
  }
  void TearDown() override {
    setSerialPortListHook({});
    setLinkMessageHook({});
    PanelFixture::TearDown();
  }
  bool serial() const { return GetParam() == SimTransport::Pty; }
  // As the user opens the link again: the port list refreshed with the port chosen, or
  // "Test Communications" on the network.
  void reconnect() {
    if (serial()) {
      window->m_Port = 0;
      window->RefreshPortButton_Action(window->RefreshPortButton());
    } else {
      window->TestCommunications_Action(window->TestCommunications());
    }
  }
  QString lossLine() const {
    return serial() ? "Lost the serial port " + lostPath + ": Input/output error"
                    : "Lost the connection to 127.0.0.1:" + QString::number(sim.tcpPort());
  }

  StatusCapture status;
  QString lostPath;
};

TEST_P(PollLinkLoss, IsLoggedOnceAndPollingResumesWhenTheLinkIsOpenedAgain) {
  lostPath = sim.ptyPath();
  sim.hangUpAfterBatches(2);
  enterOperatePage();
  ASSERT_TRUE(waitFor([&] { return status.lines().contains(lossLine()); }, 3000)) << status.lines().join('|').toStdString();
  // The tick that takes in the second answer may send the third batch before the line's end
  // shows; nothing goes after that.
  EXPECT_TRUE(wire().startsWith(batches(1, 2))) << wire().constData();
  EXPECT_EQ(wire(), batches(1, 3).left(wire().size())) << wire().constData();
  EXPECT_FALSE(link()->isUp());

  // Two watchdog rounds later the cycle still turns, once per round, and nothing more is said.
  const qint64 batchAtLoss = window->m_batchCount;
  settle(2 * 40 * 50 + 600);
  EXPECT_EQ(window->OperatePollTimer()->mode(), Timer::ModeMultiple);
  const qint64 rounds = (window->m_batchCount - batchAtLoss + 7) % 7;
  EXPECT_GE(rounds, 1);
  EXPECT_LE(rounds, 3) << "the cycle keeps to its watchdog";
  EXPECT_EQ(status.lines(), QStringList{lossLine()});

  // The user opens the link again (from the Port page) and comes back: the batches go out and
  // are answered at full pace.
  leaveOperatePage(0);
  if (serial()) ASSERT_TRUE(sim.restorePty());
  reconnect();
  ASSERT_TRUE(link()->isUp());
  sim.clearLog();
  const qint64 next = window->m_batchCount + 1;
  enterOperatePage();
  ASSERT_TRUE(waitForWire(batches(next, 4), 4000)) << wire().constData();
  EXPECT_EQ(status.lines().count(lossLine()), 1);
}

INSTANTIATE_TEST_SUITE_P(Transports, PollLinkLoss, ::testing::Values(SimTransport::Pty, SimTransport::Tcp),
                         [](const auto& info) { return std::string(info.param == SimTransport::Pty ? "Pty" : "Tcp"); });

}  // namespace
