// Page switching: polling stops and restarts, each page's controls follow what answers on the link, and the
// boot loader's "I;" and the flush when the Command Tester takes over from the Operate page, on the simulator.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSerialPort>
#include <QThread>
#include <QTimer>

#include "core/Globals.h"
#include "app/Window1.h"
#include "link/DataIO.h"
#include "link/LinkState.h"
#include "panel/Operate.h"
#include "platform/Waits.h"
#include "sim/AmpSimulator.h"
#include "ui/FormKit.h"

namespace {

// These are the values of TabPanel1 and of Globals::m_TabPanel, counted from 0 in the order of the
// tabs.
enum { kPort = 0, kFirmware = 1, kOperate = 2, kConfiguration = 3, kTester = 4 };

class PageSwitchTest : public ::testing::Test {
protected:
  void SetUp() override {
    window = Window1::instance();
    show(kPort);
  }
  void TearDown() override {
    // This has to be cleared before the page changes: while it is set, a page change waits about a
    // second for the poll pass to end.
    window->m_threadRunning = false;
    show(kPort);
    window->DataIO1()->Close();
    Globals::m_FirmwareStatus = QStringLiteral("Unknown");
    Globals::m_Networked = false;
  }
  void show(int page) { window->TabPanel1()->setValue(page); }
  // Going through another page first makes the second call a real change, even if the wanted page
  // was already showing.
  void showFrom(int from, int page) {
    show(from);
    show(page);
  }
  QList<QWidget*> configurationButtons() {
    return {window->EditConfigButton(), window->SaveConfig(), window->RestoreConfig(), window->DisplayFaultTable(),
            window->ATUMemoryEraseButton(), window->ResetConfigButton(), window->SetDateTimeButton()};
  }
  QList<QWidget*> testerControls() {
    QList<QWidget*> controls = {window->TesterField(), window->ClearButton()};
    for (int i = 0; i < 16; ++i) controls << window->CommandMacroButton(i);
    return controls;
  }
  // True only if every control has the given state. With enabled false it asks that all are off,
  // not merely that some are.
  static bool allEnabled(const QList<QWidget*>& controls, bool enabled) {
    for (QWidget* control : controls)
      if (control->isEnabled() != enabled) return false;
    return true;
  }

  Window1* window = nullptr;
};

TEST_F(PageSwitchTest, EachPageEnablesItsControlsByWhatAnswers) {
  struct Case {
    const char* state;
    bool networked;
    bool send;          // Firmware page
    bool operate;       // Operate page, "POWER ON" aside
    bool power;
    bool configuration;
    bool tester;
  };
  // The state is compared without regard to case. Unknown or empty switches everything off, the
  // boot loader allows only the Firmware page and the Command Tester, and the main firmware allows
  // all pages. The network takes away nothing but power.
  const Case cases[] = {
      {"Unknown", false, false, false, false, false, false},
      {"", false, false, false, false, false, false},
      {"BootLoader", false, true, false, false, false, true},
      {"bootloader", false, true, false, false, false, true},
      {"Main", false, true, true, true, true, true},
      {"MAIN", true, true, true, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    Globals::m_FirmwareStatus = QString::fromLatin1(c.state);
    Globals::m_Networked = c.networked;
    showFrom(kPort, kFirmware);
    EXPECT_EQ(window->SendQLX3742Button()->isEnabled(), c.send);
    EXPECT_EQ(window->focusWidget(), window->StatusField());
    showFrom(kPort, kOperate);
    EXPECT_EQ(window->OperateATUTuneButton()->isEnabled(), c.operate);
    EXPECT_EQ(window->OperateDisplay()->isEnabled(), c.operate);
    EXPECT_EQ(window->OperateBandGroup()->isEnabled(), c.operate);
    EXPECT_EQ(window->OperateCBPower()->isEnabled(), c.power);
    showFrom(kPort, kConfiguration);
    EXPECT_TRUE(allEnabled(configurationButtons(), c.configuration));
    // The focus is parked on the status field first. When the tester is disabled it must still be
    // there after the change; when enabled, the change moves it to the input field.
    window->StatusField()->setFocus();
    showFrom(kPort, kTester);
    EXPECT_TRUE(allEnabled(testerControls(), c.tester));
    EXPECT_TRUE(window->EditMacrosButton()->isEnabled());
    EXPECT_EQ(window->focusWidget(), c.tester ? static_cast<QWidget*>(window->TesterField()) : window->StatusField());
    EXPECT_EQ(Globals::m_TabPanel, kTester);
  }
}

TEST_F(PageSwitchTest, OnlyTheOperatePageRunsThePollTimer) {
  // Cleared beforehand so that the check below proves that entering the page sets it.
  window->m_CTS = false;
  show(kOperate);
  EXPECT_EQ(window->OperatePollTimer()->mode(), Timer::ModeMultiple);
  EXPECT_TRUE(window->m_CTS);
  EXPECT_FALSE(window->mStartup);
  for (int page : {kPort, kFirmware, kConfiguration, kTester}) {
    // Each pass starts from the Operate page, so the timer is running before the page under test
    // has to stop it.
    showFrom(kOperate, page);
    EXPECT_EQ(window->OperatePollTimer()->mode(), Timer::ModeOff) << page;
  }
}

TEST_F(PageSwitchTest, ControlsSwitchedOffForALostAmplifierComeBackWithTheirPage) {
  Globals::m_FirmwareStatus = QStringLiteral("Main");
  // This also switches off the three configuration controls checked below, so only the page change
  // can have brought them back.
  window->UIElementsEnable(false);
  show(kConfiguration);
  EXPECT_TRUE(window->SaveConfig()->isEnabled());
  EXPECT_TRUE(window->RestoreConfig()->isEnabled());
  EXPECT_TRUE(window->DisplayFaultTable()->isEnabled());
}

TEST_F(PageSwitchTest, APollPassThatNeverEndsHoldsAPageChangeForAboutOneSecond) {
  show(kOperate);
  // Nothing will ever clear the flag here, so the page change must give up waiting by itself and
  // then go ahead. The lower limit allows for timer tolerance, the upper one for a slow machine.
  window->m_threadRunning = true;
  QElapsedTimer clock;
  clock.start();
  show(kFirmware);
  EXPECT_GE(clock.elapsed(), 900);
  EXPECT_LT(clock.elapsed(), 3000);
  EXPECT_EQ(Globals::m_TabPanel, kFirmware);
}

TEST_F(PageSwitchTest, APageChangeWhileAnOperationRunsEventsIsUndone) {
  show(kFirmware);
  // The timer fires inside runEventsFor, which stands for an operation that is still busy. The
  // attempted change must leave the page, its stored number and the poll timer as they were.
  QTimer::singleShot(10, window, [this] { show(kOperate); });
  runEventsFor(100);
  EXPECT_EQ(window->TabPanel1()->value(), kFirmware);
  EXPECT_EQ(Globals::m_TabPanel, kFirmware);
  EXPECT_EQ(window->OperatePollTimer()->mode(), Timer::ModeOff);
}

class PageSwitchOnTheLink : public PageSwitchTest {
protected:
  void SetUp() override {
    PageSwitchTest::SetUp();
    // Instant pacing keeps the simulator's own transmission time out of the delays measured below.
    sim.setPacing(SimTransport::Pty, SimPacing::Instant);
    ASSERT_TRUE(sim.startPty());
    DataIO* link = window->DataIO1();
    link->SerialPort = sim.ptyPath();
    // Baud takes a rate code, not the number of bits per second, hence the conversion.
    link->Baud = rateCodeOfBitsPerSecond(38400);
    ASSERT_TRUE(link->Open());
  }
  void TearDown() override {
    window->DataIO1()->Baud = 0;
    // The base part closes the port while the simulator still exists, since sim is destroyed only
    // with the fixture.
    PageSwitchTest::TearDown();
  }
  // What the simulator has received by now, waited for without running the program's events.
  QByteArray receivedAfter(int ms) {
    QThread::msleep(ms);
    return sim.receivedBytes();
  }
  // The identification reply leaves the simulator delayMs after the question.
  void askForAReply(int delayMs) {
    sim.setReplyDelay(delayMs);
    // The delay is set before the question is written, so that it applies to this reply.
    window->DataIO1()->Write(QStringLiteral("^I;"));
  }
  AmpSimulator sim;
};

TEST_F(PageSwitchOnTheLink, InTheBootLoaderEnteringOperateWritesIOnceAndClearsPower) {
  sim.setMode(SimMode::BootLoader);
  Globals::m_FirmwareStatus = QStringLiteral("BootLoader");
  Operate::m_currentPowerStatus = 1;  // as the last repaint left it: checking sends nothing
  window->OperateCBPower()->setValue(true);
  show(kOperate);
  // The whole log is compared, so a second "I;" or any other command would fail.
  EXPECT_EQ(receivedAfter(50), QByteArray("I;"));
  EXPECT_FALSE(window->OperateCBPower()->value());

  // The log is emptied so that the next check sees only what entering the page under the main
  // firmware writes, which is nothing.
  sim.clearLog();
  Globals::m_FirmwareStatus = QStringLiteral("Main");
  showFrom(kPort, kOperate);
  EXPECT_EQ(receivedAfter(50), QByteArray());
}

TEST_F(PageSwitchOnTheLink, OperateToCommandTesterWaitsAQuarterSecondThenDiscardsPendingInput) {
  sim.setMode(SimMode::BootLoader);
  Globals::m_FirmwareStatus = QStringLiteral("BootLoader");
  show(kOperate);
  // The reply leaves after 100 ms and the page change waits at least 250 ms, so it arrives before
  // the flush and must be discarded by it.
  askForAReply(100);  // arrives while the page change waits
  QElapsedTimer clock;
  clock.start();
  show(kTester);
  EXPECT_GE(clock.elapsed(), 250);
  // This proves that there was something to discard; without a reply the two checks below would
  // pass for nothing.
  EXPECT_TRUE(sim.sentBytes().endsWith("^qlx3742;"));
  EXPECT_EQ(window->DataIO1()->BytesAvailable(), 0);
  EXPECT_TRUE(window->m_QLXdata.isEmpty());
  EXPECT_EQ(Globals::m_TabPanel, kTester);
}

TEST_F(PageSwitchOnTheLink, OtherPageChangesNeitherWaitNorFlush) {
  Globals::m_FirmwareStatus = QStringLiteral("Main");
  show(kOperate);
  askForAReply(0);
  receivedAfter(50);  // the reply waits with the system, out of the receive handlers' reach
  QElapsedTimer clock;
  clock.start();
  show(kConfiguration);
  EXPECT_LT(clock.elapsed(), 250) << "only leaving the Operate page for the Command Tester waits";
  sleepWithoutEvents(50);
  // The reply is still there after the page change, which shows that no flush took place.
  EXPECT_EQ(window->DataIO1()->LookAhead(), "^QLX3742;");

  // The reply is read away before the opposite direction is tried: going from the Command Tester
  // to the Operate page must not wait either.
  window->DataIO1()->ReadAll();
  show(kTester);
  clock.restart();
  show(kOperate);
  EXPECT_LT(clock.elapsed(), 250);
}

}  // namespace
