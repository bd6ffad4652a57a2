// The main window's Operate page over TCP to the simulator, received text routed by the main window, the front panel state reset and the page entered as the page switch does.
#pragma once

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <functional>

#include "core/Globals.h"
#include "app/Window1.h"
#include "link/DataIO.h"
#include "link/LinkState.h"
#include "panel/Operate.h"
#include "sim/AmpSimulator.h"
#include "sim/FrontPanel.h"
#include "support/TempHome.h"
#include "ui/FormKit.h"
#include "app/MainWindowFixture.h"

namespace paneltest {

constexpr int kOperatePage = 2;

// The front panel state as a freshly started program has it.
inline void resetPanelState() {
  using namespace Operate;
  for (QString* text : {&m_currentDisplay, &m_currentMode, &m_currentSide, &m_currentAtuMode, &m_currentTuneState,
                        &m_currentFrequency})
    text->clear();
  for (qint64* number : {&m_currentAntenna, &m_currentBand, &m_currentAtuInline, &m_currentFault, &m_currentOverdrive,
                         &m_currentPACurrent, &m_currentPAVoltage, &m_currentPowerForward, &m_currentPowerInput,
                         &m_currentPowerReflected, &m_currentPowerDissipated, &m_currentSwr, &m_currentSwrBypass,
                         &m_currentTemp})
    *number = 0;
  m_currentCapacitor = m_currentInductor = m_currentPowerStatus = 0;
  m_updatingControls = m_CapacitorChanged = m_InductorChanged = false;
  s_pollWatchdogCount = 0;
}

// Waits, running events, until done() holds or timeoutMs pass.
inline bool waitFor(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > timeoutMs) return false;
    QTest::qWait(1);
  }
  return true;
}

}  // namespace paneltest

class PanelFixture : public ::testing::Test {
protected:
  void SetUp() override {
    window = uitest::openedMainWindow();
    Operate::fillRelayTables();
    paneltest::resetPanelState();
    Globals::m_FirmwareStatus = QStringLiteral("Main");
    Globals::m_AdvancedMode = false;
    window->mStartup = false;
    window->m_CTS = true;
    window->m_threadRunning = false;
    window->m_batchCount = 0;
    window->m_fEditCapacitorHasFocus = window->m_fEditInductorHasFocus = false;
    window->m_QLXdata.clear();

    sim.setPacing(SimTransport::Tcp, SimPacing::Instant);
    sim.setInputPacing(false);
    ASSERT_TRUE(sim.startTcp());
    Globals::m_Networked = true;
    Globals::m_IP = QStringLiteral("127.0.0.1");
    Globals::m_PortNum = sim.tcpPort();
    ASSERT_TRUE(link()->Open());
    ASSERT_TRUE(paneltest::waitFor([&] { return sim.isTcpConnected(); }, 1000));
    // As the page switch leaves the page with the main firmware answering.
    window->EnableControls(true);
    // The page shows the fresh state; nothing of that goes on the wire.
    Operate::updateControls();
    settle();
    sim.clearLog();
  }

  void TearDown() override {
    window->OperatePollTimer()->setMode(Timer::ModeOff);
    Globals::m_TabPanel = 0;
    link()->Close();
    QTest::qWait(5);
    window->m_QLXdata.clear();
    window->mStartup = false;
    Globals::m_AdvancedMode = false;
    Globals::m_Networked = false;
  }

  DataIO* link() const { return window->DataIO1(); }

  // Enters the Operate page as the page switch does: the page recorded, clear to send, the poll
  // timer repeating.
  void enterOperatePage() {
    Globals::m_TabPanel = paneltest::kOperatePage;
    window->mStartup = false;
    window->m_CTS = true;
    window->OperatePollTimer()->setMode(Timer::ModeMultiple);
  }
  void leaveOperatePage(int page = 1) {
    window->OperatePollTimer()->setMode(Timer::ModeOff);
    Globals::m_TabPanel = page;
  }

  // Everything the program wrote since the simulator's log was last cleared.
  QByteArray wire() const { return sim.receivedBytes(); }
  // Waits until the wire holds text, or gives up after timeoutMs.
  bool waitForWire(const QByteArray& text, int timeoutMs = 2000) {
    return paneltest::waitFor([&] { return wire().contains(text); }, timeoutMs);
  }
  // Lets the link carry what was written and the simulator answer, then runs the events.
  void settle(int ms = 30) { QTest::qWait(ms); }

  // The seven query batches as the amplifier must see them, written out by hand so that a query
  // moved between batches in the program's own table shows on the wire.
  static constexpr const char* kBatches[7] = {
      "^an;^ai;^am;^ds;",     "^bn;^cr;^fl;^ds;",    "^fq;^lr;^os;^ds;",     "^oc;^pc;^vmh;^ds;",
      "^pwd;^pwf;^pwi;^ds;",  "^pwr;^on;^si;^ds;",   "^sw;^sb;^tm;^tp;^ds;",
  };
  // The batches 1-7 from first on, count of them, as they go out on the wire.
  static QByteArray batches(qint64 first, int count) {
    QByteArray out;
    for (int i = 0; i < count; ++i) out += kBatches[(first - 1 + i) % 7];
    return out;
  }

  TempHome home;
  AmpSimulator sim;
  Window1* window = nullptr;
};
