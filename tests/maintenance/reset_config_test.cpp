// The configuration reset dialog on the simulator: the network refusal, the identity check, the command sequence with its pauses, the power cycle's outcome, focus and layout.
#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QTimer>

#include "MaintenanceFixture.h"
#include "core/Globals.h"
#include "maintenance/MaintenanceOps.h"
#include "maintenance/ResetConfig.h"
#include "sim/AmpSimulator.h"
#include "sim/ConfigMemory.h"
#include "ui/FormKit.h"
#include "link/LinkState.h"

namespace {

// Runs the reset dialog against a simulator that logs each chunk it receives with its time and
// line speed. OK asks for the identification, sends the flush and the reset with pauses between
// them, then switches the amplifier off and on again. Pressing OK returns when the run is over, so
// tests read the log, the simulator's counters and the captured messages afterwards. Things that
// must happen in the middle of a run come from a timer.
constexpr char kNoAnswer[] = "QLX3742 did not answer after the reset. It may be switched off.";

class ResetConfigTest : public MaintenanceFixture {
 protected:
  void SetUp() override {
    MaintenanceFixture::SetUp();
    // Gives the memory a known content before the run, for the comparison with the pattern after a
    // reset.
    sim.configMemory().fill(char(0xFF));
    dialog = ResetConfig::instance();
    ASSERT_NE(dialog, nullptr);
    dialog->show();
  }
  void TearDown() override {
    if (dialog) dialog->close();
    MaintenanceFixture::TearDown();
  }
  void pressOK() { dialog->OKButton()->click(); }
  // A closed dialog is hidden at first and deleted some events later, so both states count as
  // closed.
  bool closed() const { return !dialog || !dialog->isVisible(); }

  // The chunks received, and when the first one holding text arrived; -1 when none did.
  double whenReceived(const QByteArray& text, int from = 0) const {
    // Looks at one chunk at a time, so a text split over two chunks is not found. As -1 means
    // absent, tests ask for a value below 0 to show that a command was not sent.
    const QList<SimWrite> writes = sim.writes();
    for (qsizetype i = from; i < writes.size(); ++i)
      if (writes[i].bytes.contains(text)) return writes[i].ms;
    return -1;
  }
  const SimWrite* chunkWith(const QByteArray& text) {
    // The log is copied into a member because the returned pointer points into it. The next call
    // replaces the copy, so a result must be used before then.
    chunks = sim.writes();
    for (const SimWrite& w : chunks)
      if (w.bytes.contains(text)) return &w;
    return nullptr;
  }

  QPointer<ResetConfig> dialog;
  QList<SimWrite> chunks;
};

TEST_F(ResetConfigTest, OverTheNetworkNothingIsSentAndTheDialogStays) {
  // The link is still the serial one; this flag alone makes the dialog refuse. It is put back
  // below, before Cancel.
  Globals::m_Networked = true;
  pressOK();
  EXPECT_EQ(boxes, QStringList{"Must use serial to Reset Configuration"});
  EXPECT_FALSE(closed());
  Globals::m_Networked = false;
  dialog->CancelButton()->click();
  EXPECT_TRUE(closed());
  // A byte written now arrives after anything the dialog sent.
  window->DataIO1()->Write("!");
  ASSERT_TRUE(sim.waitForReceived(1, 2000));
  EXPECT_EQ(received(), "!");
}

TEST_F(ResetConfigTest, WithoutTheRightIdentificationOnlyTheQuestionGoesOut) {
  struct Case {
    const char* name;
    QByteArray identification;  // empty: silence
  };
  // The match is exact in letter case and length: one small "x" or a missing end is refused just
  // like silence.
  const Case cases[] = {{"silence", ""}, {"one letter in another case", "^QLx3742;"}, {"seven characters", "^QLX374"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before closed its dialog, and the events run at its end let it be deleted, so a new
    // one is opened.
    if (!dialog) {
      dialog = ResetConfig::instance();
      dialog->show();
    }
    boxes.clear();
    sim.clearLog();
    sim.setSilent(c.identification.isEmpty());
    sim.updateState([&](AmpState& s) { s.identMain = c.identification; });
    // A value the run would replace on success; finding it unchanged shows that a failed
    // identification leaves the status alone.
    Globals::m_FirmwareStatus = QStringLiteral("Unknown");
    pressOK();
    EXPECT_EQ(boxes, QStringList{"Configuration Reset Failed.."});
    EXPECT_TRUE(closed());
    runEventsFor(100);
    EXPECT_EQ(received(), "^I;");
    EXPECT_EQ(Globals::m_FirmwareStatus, "Unknown");
    EXPECT_EQ(sim.state().configReset.resets, 0);
  }
}

TEST_F(ResetConfigTest, ResetsInOrderWithItsPausesAndPowerCyclesTheAmplifier) {
  pressOK();
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
  EXPECT_TRUE(closed());
  const double ident = whenReceived("^I;");
  const double flush = whenReceived("^cf;");
  const double reset = whenReceived("^ecfctry;");
  const double off = whenReceived("^on0;");
  ASSERT_GE(ident, 0);
  ASSERT_GT(flush, ident);
  // Measured where the simulator reads them: on a loaded machine a write may leave the port,
  // and so reach the simulator, some ms after the program made it.
  constexpr double kLineJitterMs = 20;
  // The jitter is taken off because a late first write makes the gap look shorter than the program
  // made it: a pause of 200 ms may be measured as 180.
  EXPECT_GE(reset - flush, 200 - kLineJitterMs);
  EXPECT_GE(off - reset, 100 - kLineJitterMs);
  const QList<SimWrite> writes = sim.writes();
  // Index of the chunk with the power-off. The chunk after it must exist and come at least 250 ms
  // later, less the jitter; the chunks before it are joined below, so it does not matter how the
  // commands were split.
  qsizetype afterOff = 0;
  while (afterOff < writes.size() && !writes[afterOff].bytes.contains("^on0;")) ++afterOff;
  ASSERT_LT(afterOff + 1, writes.size());
  EXPECT_GE(writes[afterOff + 1].ms - off, 250 - kLineJitterMs);
  EXPECT_GT(whenReceived("^on1;"), off);
  // What went out before the power cycle, byte for byte.
  QByteArray before;
  for (qsizetype i = 0; i < afterOff; ++i) before += writes[i].bytes;
  EXPECT_EQ(before, "^I;^cf;^ecfctry;");
  EXPECT_EQ(sim.configMemory().configFlushes(), 1);
  EXPECT_EQ(sim.state().configReset.resets, 1);
  EXPECT_TRUE(sim.state().configReset.refused.isEmpty());
  EXPECT_EQ(sim.configMemory().contents(), SimConfigMemory::pattern());
  EXPECT_EQ(Globals::m_FirmwareStatus, "Main");
}

TEST_F(ResetConfigTest, TheBootLoaderIdentificationLetsTheResetRun) {
  // The boot loader's answer is in small letters and has another length, yet it must let the same
  // sequence run to its end.
  sim.updateState([](AmpState& s) { s.identMain = "^qlx3742 boot;"; });
  pressOK();
  EXPECT_TRUE(closed());
  EXPECT_EQ(sim.state().configReset.resets, 1);
  EXPECT_GT(whenReceived("^on1;"), 0);
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
  EXPECT_EQ(Globals::m_FirmwareStatus.toLower(), "bootloader");
}

TEST_F(ResetConfigTest, SilenceAfterThePowerOffLeavesItOffAndSaysSo) {
  SimConfigMemoryFaults faults;
  faults.silentAfterPowerOffMs = -1;
  sim.configMemory().setFaults(faults);
  pressOK();
  EXPECT_TRUE(closed());
  EXPECT_GT(whenReceived("^on0;"), 0);
  // Below 0 means that no power-on was sent: without an answer after the power-off the run stops
  // there, shows its message and still closes the dialog.
  EXPECT_LT(whenReceived("^on1;"), 0);
  EXPECT_EQ(boxes, QStringList{kNoAnswer});
  EXPECT_EQ(sim.state().configReset.resets, 1);
}

TEST_F(ResetConfigTest, ANewLineSpeedAfterTheResetIsFoundAndPowersOnAtIt) {
  // The simulator changes its line speed with the reset, so the program has to find it again
  // before the power-on can arrive.
  sim.updateState([](AmpState& s) { s.configReset.baudAfterReset = 115200; });
  pressOK();
  EXPECT_TRUE(closed());
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
  const SimWrite* on = chunkWith("^on1;");
  ASSERT_NE(on, nullptr);
  EXPECT_EQ(on->baud, 115200);
  // This call replaces the list that "on" points into, so "on" must not be used from here on.
  EXPECT_EQ(chunkWith("^ecfctry;")->baud, 38400);
  EXPECT_EQ(Globals::m_dwBaudRate, 115200);
}

TEST_F(ResetConfigTest, WhileOkRunsOkAndCancelDoNothingAndAClosingWaits) {
  // True until the timer says otherwise, so a timer that never ran fails the test.
  bool closedDuringRun = true;
  QTimer::singleShot(100, [&] {  // inside the 200 ms after "^cf;"
    dialog->OKButton()->click();
    dialog->CancelButton()->click();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(dialog, &escape);
    dialog->close();
    closedDuringRun = closed();
  });
  pressOK();
  EXPECT_FALSE(closedDuringRun);
  EXPECT_TRUE(closed());
  EXPECT_EQ(sim.configMemory().configFlushes(), 1);
  EXPECT_EQ(sim.state().configReset.resets, 1);
  // A second OK that got through would have sent the question and the flush again.
  EXPECT_EQ(received().count("^I;^cf;"), 1);
}

TEST_F(ResetConfigTest, CancelHasTheFocusWheneverTheDialogBecomesActive) {
  QApplication::setActiveWindow(dialog);
  // Activation arrives through events, so the focus can be checked only once the window reports
  // itself active.
  ASSERT_TRUE(runUntil([&] { return dialog->isActiveWindow(); }, 1000));
  EXPECT_EQ(QApplication::focusWidget(), dialog->CancelButton());
  // Leaves the focus on OK before switching to the main window and back; Cancel must have it again
  // on return, not the button that had it last.
  dialog->OKButton()->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), dialog->OKButton());
  window->show();
  QApplication::setActiveWindow(window.get());
  ASSERT_TRUE(runUntil([&] { return !dialog->isActiveWindow(); }, 1000));
  QApplication::setActiveWindow(dialog);
  ASSERT_TRUE(runUntil([&] { return dialog->isActiveWindow(); }, 1000));
  EXPECT_EQ(QApplication::focusWidget(), dialog->CancelButton());
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(dialog, &escape);
  // With no run under way Escape closes the dialog, unlike during a reset, and nothing is sent.
  EXPECT_TRUE(closed());
  EXPECT_TRUE(received().isEmpty());
}

TEST_F(ResetConfigTest, LaysOutTheWarningAndItsButtonsOverTheMainWindow) {
  const QString warning =
      "Click OK to reset configuration to factory default.\n\nThis does not affect ATU memories.\n\n"
      "Reset is not reversible. Consider saving this configuration before erasing it.\n\nTurns power off after erase.";
  EXPECT_EQ(dialog->windowTitle(), "Reset Configuration to Factory Default");
  EXPECT_EQ(dialog->size(), QSize(422, 236));
  EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
  EXPECT_TRUE(dialog->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(dialog->Label1()->text(), warning);
  EXPECT_EQ(dialog->Label1()->bounds(), QRect(58, 26, 344, 148));
  EXPECT_EQ(dialog->OKButton()->text(), "OK");
  EXPECT_EQ(dialog->OKButton()->bounds(), QRect(230, 196, 80, 25));
  EXPECT_EQ(dialog->CancelButton()->text(), "Cancel");
  EXPECT_EQ(dialog->CancelButton()->bounds(), QRect(322, 196, 80, 25));
  const QFontMetrics metrics(dialog->Label1()->font());
  // The width is the label's and the height is left practically open, so this gives the height the
  // wrapped text needs; more than 148 would be cut off.
  EXPECT_LE(metrics.boundingRect(QRect(0, 0, 344, 10000), Qt::TextWordWrap, warning).height(), 148);
  const auto& entries = dialog->controls().entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, "Label1");
  EXPECT_EQ(entries[1].name, "OKButton");
  EXPECT_EQ(entries[2].name, "CancelButton");
  dialog->grab().save(QDir::temp().filePath(QStringLiteral("reset_config.png")));

  struct Case {
    QRect main;
    QPoint expected;
  };
  // Same rule as for the erase dialog, with a width of 422: 100 + (600 - 422) / 2 = 189 and a top
  // of 50 + 55 = 105. At a negative left, -410.5 becomes -410.
  const Case cases[] = {
      {{100, 50, 600, 400}, {189, 105}},
      {{100, 50, 601, 400}, {189, 105}},   // 189.5
      {{-500, 50, 601, 400}, {-410, 105}},  // -410.5 cut toward zero
  };
  for (const Case& c : cases) {
    dialog->close();
    window->setContentGeometry(c.main);
    dialog = qobject_cast<ResetConfig*>(MaintenanceOps::resetConfig());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->geometry().topLeft(), c.expected);
  }
}

}  // namespace
