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
  EXPECT_LE(gap, 41 * 50 + 400);
  EXPECT_TRUE(wire().startsWith(batches(1, 2)));

  // The amplifier answers again: the cycle runs at full pace without waiting for the watchdog.
  sim.setSilent(false);
  sim.clearLog();
  window->m_CTS = true;
  ASSERT_TRUE(waitForWire(batches(3, 4), 1500));
}

// The tick's rules, one tick at a time with the timer itself off.
TEST_F(PollCycle, OneTickFollowsTheRules) {
  Globals::m_TabPanel = paneltest::kOperatePage;
  Timer* timer = window->OperatePollTimer();
  auto tick = [&] {
    window->OperatePollTimer_Action(timer);
    settle(20);
  };

  // Start-up guard: nothing happens and the watchdog does not count.
  window->mStartup = true;
  window->m_CTS = false;
  Operate::s_pollWatchdogCount = 5;
  tick();
  EXPECT_EQ(Operate::s_pollWatchdogCount, 5);
  EXPECT_FALSE(window->m_CTS);
  window->mStartup = false;

  // Clear to send while a run is under way: nothing, no count.
  window->m_CTS = true;
  window->m_threadRunning = true;
  tick();
  EXPECT_EQ(Operate::s_pollWatchdogCount, 5);
  EXPECT_TRUE(window->m_CTS);
  EXPECT_TRUE(wire().isEmpty());
  window->m_threadRunning = false;

  // Waiting: ticks count; the 40th releases the cycle, and the next tick paints and sends.
  window->m_CTS = false;
  Operate::s_pollWatchdogCount = 38;
  tick();
  EXPECT_EQ(Operate::s_pollWatchdogCount, 39);
  EXPECT_FALSE(window->m_CTS);
  tick();
  EXPECT_EQ(Operate::s_pollWatchdogCount, 0);
  EXPECT_TRUE(window->m_CTS);
  EXPECT_TRUE(wire().isEmpty());

  Operate::m_currentDisplay = "PAINTED\nBY TICK";
  window->m_batchCount = 3;
  tick();
  EXPECT_EQ(window->OperateDisplay()->text(), "PAINTED\nBY TICK");
  ASSERT_TRUE(waitForWire(batches(4, 1)));
  EXPECT_EQ(window->m_batchCount, 4);

  // Another page: the timer switches itself off and nothing is sent.
  timer->setMode(Timer::ModeMultiple);
  Globals::m_TabPanel = 0;
  window->m_CTS = true;
  sim.clearLog();
  tick();
  EXPECT_EQ(timer->mode(), Timer::ModeOff);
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
  EXPECT_LE(displays[1] - power[0], 650);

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
  EXPECT_LT(clock.elapsed(), 100);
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
  EXPECT_EQ(wire(), batches(1, 2).left(wire().size())) << "nothing but the two batches before the loss";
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
