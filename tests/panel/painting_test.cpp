// The Operate page painted from the front panel state: a table of states and what the page shows, and never a command on the wire.
#include "PanelFixture.h"

namespace {

using namespace Operate;

// One row of the painting table. ShowsTheStateAndSendsNothing runs before, paints, runs state,
// paints again and only then calls expect, so expect sees the result of two paintings.
struct PaintCase {
  const char* name;
  std::function<void()> before;  // painted first, so "unchanged" has something to keep
  std::function<void()> state;
  std::function<void(Window1*)> expect;
};

// Reads count boxes through a pointer to the accessor, so the capacitor and the inductor bank
// share one helper. Element k is box k, and box 0 stands for the highest relay bit of its bank.
QList<bool> boxes(Window1* w, CheckBox* (Window1Controls::*box)(int), int count) {
  QList<bool> out;
  for (int k = 0; k < count; ++k) out.append((w->*box)(k)->value());
  return out;
}

// Gives the index of the first lit band radio, 0 to 11, or -1 when none is lit, which no case
// expects and so shows up as a failure.
int selectedBand(Window1* w) {
  for (int i = 0; i < 12; ++i)
    if (w->OperateBand(i)->value()) return i;
  return -1;
}

// For cases that need no special starting point. The painting after it still runs, on whatever the
// previous case left in the front panel state.
const std::function<void()> kNone = [] {};

// The cases run in this order on one window, and nothing is reset between them: a variable that a
// case does not set keeps its value from an earlier case. A case whose result depends on what was
// shown before must therefore set that up in its own before step.
const PaintCase kPaintCases[] = {
    {"display of two lines", kNone, [] { m_currentDisplay = "LINE ONE\nLINE TWO"; },
     [](Window1* w) { EXPECT_EQ(w->OperateDisplay()->text(), "LINE ONE\nLINE TWO"); }},
    {"display of one line", kNone, [] { m_currentDisplay = "ONLY"; },
     [](Window1* w) { EXPECT_EQ(w->OperateDisplay()->text(), "ONLY\n"); }},
    {"display of three lines", kNone, [] { m_currentDisplay = "A\nB\nC"; },
     [](Window1* w) { EXPECT_EQ(w->OperateDisplay()->text(), "A\nB"); }},

    {"power 0", [] { m_currentPowerStatus = 1; }, [] { m_currentPowerStatus = 0; },
     [](Window1* w) { EXPECT_FALSE(w->OperateCBPower()->value()); }},
    {"power 1", kNone, [] { m_currentPowerStatus = 1; }, [](Window1* w) { EXPECT_TRUE(w->OperateCBPower()->value()); }},
    {"power 2", kNone, [] { m_currentPowerStatus = 2; }, [](Window1* w) { EXPECT_TRUE(w->OperateCBPower()->value()); }},

    {"standby", [] { m_currentMode = "1"; }, [] { m_currentMode = "0"; },
     [](Window1* w) {
       // Mode "1" was painted first, so both lamps have to change here. The next case makes the
       // same swap in the other direction.
       EXPECT_TRUE(w->OperateStandbyButton()->value());
       EXPECT_FALSE(w->OperateButton()->value());
     }},
    {"operate", [] { m_currentMode = "0"; }, [] { m_currentMode = "1"; },
     [](Window1* w) {
       EXPECT_FALSE(w->OperateStandbyButton()->value());
       EXPECT_TRUE(w->OperateButton()->value());
     }},
    {"mode unknown", [] { m_currentMode = "1"; }, [] { m_currentMode = ""; },
     [](Window1* w) { EXPECT_TRUE(w->OperateButton()->value()); }},

    {"antenna 0", kNone, [] { m_currentAntenna = 0; }, [](Window1* w) { EXPECT_EQ(w->OperateAnt()->text(), ""); }},
    {"antenna 3", kNone, [] { m_currentAntenna = 3; }, [](Window1* w) { EXPECT_EQ(w->OperateAnt()->text(), "3"); }},
    {"antenna 12", kNone, [] { m_currentAntenna = 12; }, [](Window1* w) { EXPECT_EQ(w->OperateAnt()->text(), "12"); }},

    {"band 5", kNone, [] { m_currentBand = 5; }, [](Window1* w) { EXPECT_EQ(selectedBand(w), 5); }},
    {"band AUX", kNone, [] { m_currentBand = 11; }, [](Window1* w) { EXPECT_EQ(selectedBand(w), 11); }},
    {"band out of range", [] { m_currentBand = 3; }, [] { m_currentBand = 99; },
     [](Window1* w) { EXPECT_EQ(selectedBand(w), 3); }},

    {"bypassed", kNone, [] { m_currentAtuInline = 0; m_currentAtuMode = "B"; },
     [](Window1* w) {
       EXPECT_TRUE(w->OperateATUBypassButton()->value());
       EXPECT_FALSE(w->OperateATUInButton()->value());
     }},
    {"bypassed, mode in", kNone, [] { m_currentAtuInline = 0; m_currentAtuMode = "I"; },
     [](Window1* w) {
       // The two lamps are no radio pair: inline 0 lights Bypass while mode "I" lights In, so both
       // can be lit together.
       EXPECT_TRUE(w->OperateATUBypassButton()->value());
       EXPECT_TRUE(w->OperateATUInButton()->value());
     }},
    {"in line", [] { m_currentAtuInline = 0; m_currentAtuMode = "B"; },
     [] { m_currentAtuInline = 1; m_currentAtuMode = "I"; },
     [](Window1* w) {
       EXPECT_FALSE(w->OperateATUBypassButton()->value());
       EXPECT_TRUE(w->OperateATUInButton()->value());
     }},
    {"in line, mode bypass: lamps unchanged", [] { m_currentAtuInline = 0; m_currentAtuMode = "B"; },
     [] { m_currentAtuInline = 1; m_currentAtuMode = "B"; },
     [](Window1* w) {
       // Inline 1 with mode "B" changes neither lamp. Bypass lit and In dark is what the before
       // step painted with inline 0 and mode "B".
       EXPECT_TRUE(w->OperateATUBypassButton()->value());
       EXPECT_FALSE(w->OperateATUInButton()->value());
     }},

    {"capacitors 1360 and 8", kNone, [] { m_currentCapacitor = 129; },
     [](Window1* w) {
       // 129 is 0x81, bits 7 and 0. Box k shows bit 7 - k, so boxes 0 and 7 are checked, and the
       // total is 1360 + 8 = 1368.
       EXPECT_EQ(boxes(w, &Window1::OperateCBCapacitor, 8),
                 (QList<bool>{true, false, false, false, false, false, false, true}));
       EXPECT_EQ(w->OperateTFCapacitance()->text(), "1368");
     }},
    {"all capacitors", kNone, [] { m_currentCapacitor = 255; },
     [](Window1* w) { EXPECT_EQ(w->OperateTFCapacitance()->text(), "2701"); }},
    {"no capacitor", [] { m_currentCapacitor = 255; }, [] { m_currentCapacitor = 0; },
     [](Window1* w) {
       // Mask 255 was painted first, so the painting has to clear all eight boxes, not just set
       // those whose bit is on.
       EXPECT_EQ(boxes(w, &Window1::OperateCBCapacitor, 8), QList<bool>(8, false));
       EXPECT_EQ(w->OperateTFCapacitance()->text(), "0");
     }},
    {"all inductors and bit 7", kNone, [] { m_currentInductor = 255; },
     [](Window1* w) {
       // The inductor bank has seven boxes, for bits 6 to 0. Bit 7 of 255 has no box and adds
       // nothing to the total: 8370 is also what mask 0x7F gives.
       EXPECT_EQ(boxes(w, &Window1::OperateCBInductor, 7), QList<bool>(7, true));
       EXPECT_EQ(w->OperateTFInductance()->text(), "8370");
     }},
    {"inductors 4400 and 50", kNone, [] { m_currentInductor = 0x41; },
     [](Window1* w) {
       // 0x41 is bits 6 and 0. Box k shows bit 6 - k here, one less than in the capacitor bank, so
       // boxes 0 and 6 are checked and the total is 4400 + 50 = 4450.
       EXPECT_EQ(boxes(w, &Window1::OperateCBInductor, 7),
                 (QList<bool>{true, false, false, false, false, false, true}));
       EXPECT_EQ(w->OperateTFInductance()->text(), "4450");
     }},
    {"capacitance being typed", [] { m_currentCapacitor = 1; },
     [] {
       m_currentCapacitor = 3;
       // Set only after the before step has painted the total for mask 1, so the field already
       // holds "8" when the edit begins.
       Window1::instance()->m_fEditCapacitorHasFocus = true;
     },
     [](Window1* w) {
       // While the field is being edited the painting leaves its text alone, but the boxes still
       // follow the mask: 3 has bit 1 set, which is box 6.
       EXPECT_EQ(w->OperateTFCapacitance()->text(), "8");
       EXPECT_TRUE(w->OperateCBCapacitor(6)->value());
       // The window is shared by all cases, so a flag left on would keep later paintings from
       // writing the capacitance.
       w->m_fEditCapacitorHasFocus = false;
     }},

    {"fault and overdrive", kNone, [] { m_currentFault = 1; m_currentOverdrive = 1; },
     [](Window1* w) {
       EXPECT_TRUE(w->OperateFaultButton()->value());
       EXPECT_TRUE(w->OperateOvrButton()->value());
     }},
    {"no fault, no overdrive", [] { m_currentFault = 3; m_currentOverdrive = 2; },
     [] { m_currentFault = 0; m_currentOverdrive = 0; },
     [](Window1* w) {
       EXPECT_FALSE(w->OperateFaultButton()->value());
       EXPECT_FALSE(w->OperateOvrButton()->value());
     }},

    {"frequency", kNone, [] { m_currentFrequency = "14175"; },
     [](Window1* w) {
       EXPECT_EQ(w->OperateFrequency()->text(), "14175");
       EXPECT_TRUE(w->OperateStoreButton()->isEnabled());
     }},
    {"frequency 00000", [] { m_currentFrequency = "7"; }, [] { m_currentFrequency = "00000"; },
     [](Window1* w) {
       // "00000" counts as no frequency: the "7" painted before is wiped and ATU STORE is
       // disabled, as there is nothing to store under.
       EXPECT_EQ(w->OperateFrequency()->text(), "");
       EXPECT_FALSE(w->OperateStoreButton()->isEnabled());
     }},
    {"frequency above 16 bits", kNone, [] { m_currentFrequency = "70000"; },
     [](Window1* w) { EXPECT_EQ(w->OperateFrequency()->text(), "4464"); }},

    {"capacitors on the TX side", kNone, [] { m_currentSide = "T"; },
     [](Window1* w) { EXPECT_TRUE(w->OperateCBTXSide()->value()); }},
    {"capacitors on the antenna side", [] { m_currentSide = "T"; }, [] { m_currentSide = "a"; },
     [](Window1* w) { EXPECT_FALSE(w->OperateCBTXSide()->value()); }},
    {"side unknown", [] { m_currentSide = "T"; }, [] { m_currentSide = "X"; },
     [](Window1* w) { EXPECT_TRUE(w->OperateCBTXSide()->value()); }},

    {"no tune", kNone, [] { m_currentTuneState = "0"; },
     [](Window1* w) { EXPECT_EQ(w->OperateATUTuneButton()->text(), "ATU TUNE"); }},
    {"tune state unknown", kNone, [] { m_currentTuneState = ""; },
     [](Window1* w) { EXPECT_EQ(w->OperateATUTuneButton()->text(), "TUNING"); }},

    {"read-outs", kNone,
     [] {
       m_currentPACurrent = 0;
       m_currentPowerDissipated = 0;
       m_currentPowerForward = 1500;
       m_currentPowerInput = 45;
       m_currentPowerReflected = 12;
       m_currentTemp = 35;
     },
     [](Window1* w) {
       // A zero read-out is written as "0", unlike antenna 0, which leaves its field blank.
       EXPECT_EQ(w->OperatePACurrent()->text(), "0");
       EXPECT_EQ(w->OperateDissPower()->text(), "0");
       EXPECT_EQ(w->OperateForwardPower()->text(), "1500");
       EXPECT_EQ(w->OperateInputPower()->text(), "45");
       EXPECT_EQ(w->OperateReflectedPower()->text(), "12");
       EXPECT_EQ(w->OperateTemperature()->text(), "35");
     }},
};

// One number serves both scales: 950 is 0.95 V for the voltage, shown as "1.0", and an SWR of
// 95.0.
struct TenthsCase {
  qint64 value;
  const char* voltage;  // the PA voltage read-out for value millivolts
  const char* swr;      // the SWR read-outs for value as SWR times 10
};

// Voltages round half up to a tenth: 52345 gives 52.3 and 52350 gives 52.4. An SWR is shown from
// 10 to 999, that is 1.0 to 99.9; the rows with 9 and 1000 sit just outside and leave the field
// blank.
const TenthsCase kTenths[] = {
    {52345, "52.3", ""}, {52350, "52.4", ""}, {0, "0.0", ""},     {950, "1.0", "95.0"}, {9, "0.0", ""},
    {10, "0.0", "1.0"},  {15, "0.0", "1.5"},  {999, "1.0", "99.9"}, {1000, "1.0", ""},
};

class Painting : public PanelFixture {
protected:
  // Paints once and checks that both guards are down afterwards. Controls ignore the user while a
  // guard is up, so one left set would make the page deaf, and would also let the check for an
  // empty wire pass for the wrong reason.
  void paint() {
    updateControls();
    EXPECT_FALSE(m_updatingControls);
    EXPECT_FALSE(window->mStartup);
  }
};

// Each state painted over the one before it; the controls' own change events that the painting
// raises put nothing on the wire.
TEST_F(Painting, ShowsTheStateAndSendsNothing) {
  for (const PaintCase& c : kPaintCases) {
    // Adds the case's name to any failure in this round, including those raised inside paint().
    SCOPED_TRACE(c.name);
    c.before();
    paint();
    c.state();
    paint();
    c.expect(window);
  }
  // Gives late writes time to reach the simulator before the wire is judged. The single check
  // covers all the cases together.
  settle();
  EXPECT_TRUE(wire().isEmpty()) << wire().constData();
}

// No paint() here: these are the values the display has from the start.
TEST_F(Painting, TheDisplayOpensBoldAtSize14) {
  EXPECT_EQ(window->OperateDisplay()->textSize(), 14);
  EXPECT_TRUE(window->OperateDisplay()->bold());
}

TEST_F(Painting, WritesTenthsOfVoltsAndSwr) {
  for (const TenthsCase& c : kTenths) {
    m_currentPAVoltage = c.value;
    m_currentSwr = c.value;
    m_currentSwrBypass = c.value;
    paint();
    EXPECT_EQ(window->OperatePAVoltage()->text(), c.voltage) << c.value;
    EXPECT_EQ(window->OperateSWR()->text(), c.swr) << c.value;
    EXPECT_EQ(window->OperateBypassSWR()->text(), c.swr) << c.value;
  }
}

TEST_F(Painting, ShowsTheEfficiencyInAdvancedModeOnly) {
  TextField* efficiency = window->OperateEfficiency();
  // A marker text that no painting would produce, so finding it again proves that the field was
  // not written.
  efficiency->setText("old");
  m_currentPAVoltage = 50000;
  m_currentPACurrent = 40;
  m_currentPowerForward = 1200;
  paint();
  EXPECT_EQ(efficiency->text(), "old");

  Globals::m_AdvancedMode = true;
  paint();
  // 50000 mV is 50 V, times 40 gives 2000 W of DC input, and 1200 W forward is 60 % of that.
  EXPECT_EQ(efficiency->text(), "60");
  m_currentPowerForward = 2500;  // 125 %
  paint();
  // 2500 W out of 2000 W is above 100 %, so the field is blanked rather than left with the old 60.
  EXPECT_EQ(efficiency->text(), "");
  efficiency->setText("kept");
  m_currentPACurrent = 0;  // no DC input
  paint();
  // With no current there is no input power to divide by. The field then keeps its text, unlike
  // the result above 100 %, which clears it.
  EXPECT_EQ(efficiency->text(), "kept");
}

// From the simulator's front panel through the seven batches and the decoder onto the page.
TEST_F(Painting, ShowsTheAmplifiersFrontPanel) {
  Globals::m_AdvancedMode = true;
  sim.updateState([](AmpState& s) {
    // A reference, so that the assignments below reach the simulator's own state and not a copy.
    SimFrontPanel& p = s.panel;
    p.mode = "1";
    p.antenna = 12;
    p.band = 9;
    p.atuInline = 0;
    p.atuMode = "I";
    p.capacitor = 0x81;
    p.inductor = 0x7F;
    p.fault = 1;
    p.overdrive = 0;
    p.side = "T";
    p.tuneState = "1";
    p.frequency = "28400";
    p.paCurrent = 40;
    p.paVoltage = 50000;
    p.powerForward = 1200;
    p.powerInput = 50;
    p.powerReflected = 3;
    p.powerDissipated = 700;
    p.swr = 15;
    p.swrBypass = 231;
    p.temp = 41;
  });
  // Called after the state is set, so that even the first batch is answered with these values.
  enterOperatePage();
  // Eight batches: every reply of the first seven is painted when the eighth starts.
  ASSERT_TRUE(waitForWire(batches(1, 8), 3000));
  Window1* w = window;
  EXPECT_EQ(w->OperateDisplay()->text(), QString::fromLatin1(frontPanelDisplay(sim.state().panel)));
  EXPECT_TRUE(w->OperateButton()->value());
  EXPECT_EQ(w->OperateAnt()->text(), "12");
  EXPECT_EQ(selectedBand(w), 9);
  EXPECT_TRUE(w->OperateATUBypassButton()->value());
  EXPECT_TRUE(w->OperateATUInButton()->value());
  EXPECT_EQ(w->OperateTFCapacitance()->text(), "1368");
  EXPECT_EQ(w->OperateTFInductance()->text(), "8370");
  EXPECT_TRUE(w->OperateFaultButton()->value());
  EXPECT_FALSE(w->OperateOvrButton()->value());
  EXPECT_TRUE(w->OperateCBTXSide()->value());
  EXPECT_EQ(w->OperateATUTuneButton()->text(), "TUNING");
  EXPECT_EQ(w->OperateFrequency()->text(), "28400");
  EXPECT_EQ(w->OperatePACurrent()->text(), "40");
  EXPECT_EQ(w->OperatePAVoltage()->text(), "50.0");
  EXPECT_EQ(w->OperateForwardPower()->text(), "1200");
  EXPECT_EQ(w->OperateInputPower()->text(), "50");
  EXPECT_EQ(w->OperateReflectedPower()->text(), "3");
  EXPECT_EQ(w->OperateDissPower()->text(), "700");
  EXPECT_EQ(w->OperateSWR()->text(), "1.5");
  EXPECT_EQ(w->OperateBypassSWR()->text(), "23.1");
  EXPECT_EQ(w->OperateTemperature()->text(), "41");
  EXPECT_EQ(w->OperateEfficiency()->text(), "60");
  // The panel state set above does not touch the power, so this relies on the simulator being
  // switched on already.
  EXPECT_TRUE(w->OperateCBPower()->value());
  // The painting's own change events sent nothing: only batches went out.
  EXPECT_TRUE(wire().startsWith(batches(1, 8)));
  // Together with the line above this brackets the wire: at least eight batches, at most fourteen,
  // and no other command between them. The cycle may run on while the page is checked, so an exact
  // count would not hold.
  EXPECT_TRUE(batches(1, 14).startsWith(wire()));
}

}  // namespace
