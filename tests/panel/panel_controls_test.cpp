// The Operate page's controls against the simulator: keys, band radios, indicators, TX side, ANTENNA's query and the tuner relays.
#include <QTimer>

#include "PanelFixture.h"

namespace {

using namespace Operate;
using paneltest::waitFor;

class PanelControls : public PanelFixture {
protected:
  // The wire after the last action, and the log cleared for the next one.
  QByteArray sent() {
    settle();
    const QByteArray out = wire();
    sim.clearLog();
    return out;
  }
};

struct KeyCase {
  PushButton* (Window1Controls::*button)();
  const char* command;
  const char* key;  // as the simulator records it
};

const KeyCase kKeys[] = {
    {&Window1::OperateModeButton, "^bpt18;", "bpt18"},    {&Window1::OperatePF1Button, "^bph18;", "bph18"},
    {&Window1::OperateResetButton, "^bpt10;", "bpt10"},   {&Window1::OperateInfoButton, "^bph10;", "bph10"},
    {&Window1::OperatePF2Button, "^bph01;", "bph01"},     {&Window1::OperateATUTuneButton, "^bpt09;", "bpt09"},
    {&Window1::OperateATUModeButton, "^bph09;", "bph09"}, {&Window1::OperateStatusButton, "^bpt03;", "bpt03"},
    {&Window1::OperateMenuButton, "^bpt11;", "bpt11"},    {&Window1::OperateEditButton, "^bph11;", "bph11"},
    {&Window1::OperateUpButton, "^bpt19;", "bpt19"},      {&Window1::OperateDnButton, "^bpt02;", "bpt02"},
    {&Window1::OperateStoreButton, "^sm;", "sm"},
};

const char* const kBandCommands[] = {"^bpt07;", "^bpt15;", "^bpt23;", "^bpt06;", "^bpt14;", "^bpt22;",
                                     "^bpt05;", "^bpt13;", "^bpt21;", "^bpt04;", "^bpt12;", "^bpt20;"};

TEST_F(PanelControls, EveryKeySendsItsCommand) {
  m_currentFrequency = "14175";  // ATU STORE is enabled while a frequency is shown
  updateControls();
  QList<QByteArray> keys;
  for (const KeyCase& k : kKeys) {
    (window->*k.button)()->click();
    EXPECT_EQ(sent(), k.command);
    keys.append(k.key);
  }
  EXPECT_EQ(sim.state().panel.keys, keys);
}

TEST_F(PanelControls, ModeTogglesAtOnceAndRepaints) {
  m_currentMode = "1";
  updateControls();
  window->OperateModeButton()->click();
  EXPECT_EQ(m_currentMode, "0");
  EXPECT_TRUE(window->OperateStandbyButton()->value());
  window->OperateModeButton()->click();
  EXPECT_EQ(m_currentMode, "1");
  EXPECT_TRUE(window->OperateButton()->value());
  EXPECT_EQ(sent(), "^bpt18;^bpt18;");

  // Neither lamp lit: the key still goes, the mode stays.
  window->OperateButton()->setValue(false);
  window->OperateStandbyButton()->setValue(false);
  m_currentMode = "";
  window->OperateModeButton()->click();
  EXPECT_EQ(m_currentMode, "");
  EXPECT_EQ(sent(), "^bpt18;");
}

TEST_F(PanelControls, IndicatorsTakeBackAClickAgainstTheMode) {
  m_currentMode = "1";
  updateControls();
  window->OperateStandbyButton()->click();
  EXPECT_TRUE(window->OperateButton()->value());
  EXPECT_FALSE(window->OperateStandbyButton()->value());

  m_currentMode = "0";
  updateControls();
  window->OperateButton()->click();
  EXPECT_TRUE(window->OperateStandbyButton()->value());

  // Mode not known yet: the click stands until the next repaint.
  m_currentMode = "";
  window->OperateButton()->click();
  EXPECT_TRUE(window->OperateButton()->value());

  window->OperateATUBypassButton()->click();
  window->OperateATUInButton()->click();
  EXPECT_EQ(sent(), "");
}

TEST_F(PanelControls, EveryBandRadioSendsItsBandKey) {
  m_currentBand = 11;
  updateControls();
  for (int band = 0; band < 12; ++band) {
    window->OperateBand(band)->click();
    EXPECT_EQ(sent(), kBandCommands[band]) << band;
    EXPECT_EQ(m_currentBand, band);
    EXPECT_TRUE(window->OperateBand(band)->value());
    EXPECT_EQ(sim.state().panel.band, band);
  }

  // During start-up (and while the painting sets the band) a radio sends nothing.
  window->mStartup = true;
  window->OperateBand(4)->click();
  window->mStartup = false;
  EXPECT_EQ(m_currentBand, 11);
  EXPECT_EQ(sent(), "");
}

// Tab and Shift+Tab visit the band radios one by one in their order; moving the focus selects none.
TEST_F(PanelControls, TabWalksTheBandRadiosInTheirOrder) {
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  window->TabPanel1()->setValue(Globals::kOperatePage);
  QApplication::processEvents();
  window->OperateBand(0)->setFocus(Qt::TabFocusReason);
  for (int band = 1; band < 12; ++band) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window->OperateBand(band)) << "Tab to " << band;
  }
  for (int band = 10; band >= 0; --band) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), window->OperateBand(band)) << "Shift+Tab to " << band;
  }
  window->TabPanel1()->setValue(0);
  EXPECT_EQ(sent(), "");
}

TEST_F(PanelControls, TheTXSideBoxSendsOnlyAChangeOfSide) {
  m_currentSide = "A";
  updateControls();
  CheckBox* box = window->OperateCBTXSide();
  box->setValue(true);
  EXPECT_EQ(m_currentSide, "T");
  EXPECT_EQ(sent(), "^sit;");
  box->setValue(false);
  EXPECT_EQ(m_currentSide, "A");
  EXPECT_EQ(sent(), "^sia;");
  EXPECT_EQ(sim.state().panel.side, "A");

  // The side already "T" (reported, not yet painted): checking the box sends nothing.
  m_currentSide = "t";
  box->setValue(true);
  EXPECT_EQ(sent(), "");
}

// ANTENNA taps the key, asks for the antenna and paints it at once; the reply's whole number
// counts.
TEST_F(PanelControls, AntennaTapsAsksAndPaints) {
  sim.updateState([](AmpState& s) {
    s.panel.antennaCount = 32;
    s.panel.antenna = 11;
  });
  Globals::m_TabPanel = paneltest::kOperatePage;  // the receive event feeds the decoder
  window->OperateAntennaButton()->click();
  EXPECT_EQ(m_currentAntenna, 12);
  EXPECT_EQ(window->OperateAnt()->text(), "12");
  EXPECT_EQ(sent(), "^bpt01;^an;");

  // While the page polls, the query and the cycle keep out of each other's way.
  enterOperatePage();
  ASSERT_TRUE(waitForWire(batches(1, 2)));
  window->OperateAntennaButton()->click();
  sim.clearLog();
  // The cycle goes on, and the page shows the new antenna.
  EXPECT_TRUE(waitFor([&] { return wire().count("^ds;") >= 3; }, 1000));
  EXPECT_EQ(m_currentAntenna, 13);
  EXPECT_EQ(window->OperateAnt()->text(), "13");
}

TEST_F(PanelControls, AntennaGivesUpAfterFourUnansweredQueries) {
  m_currentAntenna = 5;
  sim.setSilent(true);
  window->m_CTS = false;
  EXPECT_FALSE(queryAntenna());
  EXPECT_EQ(m_currentAntenna, 5);
  EXPECT_TRUE(window->m_CTS);
  EXPECT_EQ(sent(), "^an;^an;^an;^an;");
}

// The antenna query waits with the page alive: a band clicked meanwhile goes out and counts,
// and the poll cycle's watchdog and batches go on.
TEST_F(PanelControls, TheBandRadiosAndThePollGoOnWhileTheAntennaQueryWaits) {
  sim.setSilent(true);
  m_currentBand = 11;
  enterOperatePage();
  ASSERT_TRUE(waitForWire(batches(1, 1)));
  sim.clearLog();
  s_pollWatchdogCount = 37;  // the silent batch 1 is given up at the 40th tick, soon
  bool clicked = false;
  QTimer::singleShot(100, [&] {
    window->OperateBand(3)->click();
    clicked = true;
  });
  window->OperateAntennaButton()->click();
  ASSERT_TRUE(clicked);
  const QByteArray out = wire();
  EXPECT_TRUE(out.startsWith("^bpt01;^an;")) << out.constData();
  EXPECT_TRUE(out.contains("^bpt06;")) << out.constData();
  EXPECT_EQ(m_currentBand, 3);
  EXPECT_TRUE(window->OperateBand(3)->value());
  EXPECT_EQ(sim.state().panel.band, 3);
  EXPECT_TRUE(out.contains(batches(2, 1))) << "the poll cycle went on during the query: " << out.constData();
}

TEST_F(PanelControls, TheAntennaReplyMayCarryABatchsReplies) {
  sim.addCommand(SimMode::MainFirmware, "an", [](SimContext&, const QByteArray&) -> std::optional<QByteArray> {
    return QByteArray("^AI0;^DSONE\nTWO;^AN7;");
  });
  window->m_CTS = false;
  m_currentAtuInline = 1;
  EXPECT_TRUE(queryAntenna());
  EXPECT_EQ(m_currentAntenna, 7);
  EXPECT_EQ(m_currentAtuInline, 0);
  EXPECT_EQ(m_currentDisplay, "ONE\nTWO");
  EXPECT_TRUE(window->m_CTS);
}

TEST_F(PanelControls, RelayBoxesSendTheWholeBank) {
  CheckBox* cap1360 = window->OperateCBCapacitor(0);
  cap1360->setValue(true);
  EXPECT_EQ(sent(), "^cr80;^cr;");
  EXPECT_EQ(window->OperateTFCapacitance()->text(), "1360");
  window->OperateCBCapacitor(7)->setValue(true);
  EXPECT_EQ(sent(), "^cr81;^cr;");
  EXPECT_EQ(m_currentCapacitor, 0x81);
  cap1360->setValue(false);
  window->OperateCBCapacitor(7)->setValue(false);
  EXPECT_EQ(sent(), "^cr01;^cr;^cr00;^cr;");
  EXPECT_EQ(window->OperateTFCapacitance()->text(), "0");

  window->OperateCBInductor(0)->setValue(true);
  EXPECT_EQ(sent(), "^lr40;^lr;");
  EXPECT_EQ(window->OperateTFInductance()->text(), "4400");
  EXPECT_EQ(sim.state().panel.inductor, 0x40);

  // A repaint that changes the boxes sends nothing.
  m_currentCapacitor = 0x5A;
  m_currentInductor = 0x11;
  updateControls();
  EXPECT_EQ(sent(), "");
}

// Presses one half of the arrows with the mouse, as the user does.
void press(UpDownArrows* arrows, bool up) {
  const QPoint at(arrows->width() / 2, up ? 2 : arrows->height() - 3);
  QTest::mousePress(arrows, Qt::LeftButton, {}, at);
  QTest::mouseRelease(arrows, Qt::LeftButton, {}, at);
}

TEST_F(PanelControls, ArrowsStepTheMaskUpToTheBanksLimits) {
  UpDownArrows* caps = window->OperateUDCapacitance();
  UpDownArrows* inds = window->OperateUDInductance();
  TextField* capField = window->OperateTFCapacitance();

  m_currentCapacitor = 3;
  press(caps, true);
  EXPECT_EQ(m_currentCapacitor, 4);
  EXPECT_EQ(capField->text(), "39");
  EXPECT_EQ(sent(), "^cr04;^cr;");

  m_currentCapacitor = 254;
  press(caps, true);
  EXPECT_EQ(sent(), "^crFF;^cr;");
  EXPECT_EQ(capField->text(), "2701");
  capField->setText("left alone");
  press(caps, true);
  EXPECT_EQ(sent(), "");
  EXPECT_EQ(m_currentCapacitor, 255);
  EXPECT_EQ(capField->text(), "left alone");

  m_currentInductor = 126;
  press(inds, true);
  EXPECT_EQ(sent(), "^lr7F;^lr;");
  EXPECT_EQ(window->OperateTFInductance()->text(), "8370");
  press(inds, true);
  EXPECT_EQ(sent(), "");

  m_currentCapacitor = 1;
  m_currentInductor = 1;
  press(caps, false);
  press(inds, false);
  EXPECT_EQ(sent(), "^cr00;^cr;^lr00;^lr;");
  press(caps, false);
  press(inds, false);
  EXPECT_EQ(sent(), "");
  EXPECT_EQ(m_currentCapacitor, 0);

  // Without the mouse button down, or while the page is painted, an arrow does nothing.
  emit caps->Up();
  m_updatingControls = true;
  press(caps, true);
  m_updatingControls = false;
  EXPECT_EQ(sent(), "");
  EXPECT_EQ(m_currentCapacitor, 0);
}

class TypedTotals : public PanelControls {
protected:
  void SetUp() override {
    PanelControls::SetUp();
    // The fields take the focus only on the page shown, in advanced mode; the poll cycle stays
    // off, so only the test paints the page.
    window->SetAdvancedControls(true);
    window->TabPanel1()->setValue(paneltest::kOperatePage);
    leaveOperatePage(paneltest::kOperatePage);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  }
  void TearDown() override {
    window->TabPanel1()->setValue(0);
    window->SetAdvancedControls(Globals::m_AdvancedMode);
    PanelControls::TearDown();
  }

  // Puts text into the focused field (the layout makes it read-only for typing) and ends the
  // edit with Return.
  void type(TextField* field, const QString& text) {
    field->setFocus(Qt::OtherFocusReason);
    QTest::qWait(1);
    field->setText(text);
    QTest::keyClick(field, Qt::Key_Return);
    QTest::qWait(1);
  }
};

TEST_F(TypedTotals, ATypedTotalIsSentAsItsRelays) {
  TextField* field = window->OperateTFCapacitance();
  field->setFocus(Qt::OtherFocusReason);
  QTest::qWait(1);
  EXPECT_TRUE(window->m_fEditCapacitorHasFocus);

  type(field, "100");
  EXPECT_FALSE(window->m_fEditCapacitorHasFocus);
  EXPECT_FALSE(field->hasFocus());
  EXPECT_EQ(m_currentCapacitor, 0x09);  // 82 + 8 pF
  EXPECT_TRUE(m_CapacitorChanged);
  EXPECT_EQ(sent(), "^cr09;^cr;");
  EXPECT_EQ(sim.state().panel.capacitor, 0x09);

  // The arrows wait until the page shows the bank again, then step from the sent mask.
  press(window->OperateUDCapacitance(), true);
  EXPECT_EQ(sent(), "");
  updateControls();
  EXPECT_FALSE(m_CapacitorChanged);
  EXPECT_EQ(field->text(), "90");
  press(window->OperateUDCapacitance(), true);
  EXPECT_EQ(sent(), "^cr0A;^cr;");
}

TEST_F(TypedTotals, ConvertToTheRelaysBelowTheTotal) {
  struct Case {
    bool capacitance;
    const char* typed;
    quint8 before;
    const char* command;  // "" for nothing sent
  };
  const Case cases[] = {
      {true, "2701", 0x00, "^crFF;^cr;"}, {true, "99999", 0x00, "^crFF;^cr;"}, {true, "7", 0x11, "^cr00;^cr;"},
      {true, "-5", 0x11, "^cr00;^cr;"},   {true, "30.9", 0x00, "^cr03;^cr;"},  {true, "9", 0x01, ""},
      {true, "abc", 0x11, ""},            {false, "8370", 0x00, "^lr7F;^lr;"}, {false, "159", 0x00, "^lr02;^lr;"},
      {false, "49", 0x05, "^lr00;^lr;"},
      // The total shown stands for the mask, even where the conversion would not give it back.
      {true, "331", 0x1F, ""},            {true, "90", 0x09, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    quint8& mask = c.capacitance ? m_currentCapacitor : m_currentInductor;
    bool& changed = c.capacitance ? m_CapacitorChanged : m_InductorChanged;
    mask = c.before;
    changed = false;
    type(c.capacitance ? window->OperateTFCapacitance() : window->OperateTFInductance(), c.typed);
    EXPECT_EQ(sent(), c.command);
    EXPECT_EQ(changed, *c.command != '\0');
  }
}

}  // namespace
