// The tuner memory erase dialog: the commands it writes, the wait for their answer, its re-entrancy, its opening and its layout.
#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QTimer>

#include "MaintenanceFixture.h"
#include "maintenance/MaintenanceOps.h"
#include "maintenance/MemoryErase.h"
#include "platform/Ticks.h"
#include "sim/AmpSimulator.h"
#include "ui/FormKit.h"

namespace {

// Drives the erase dialog through its buttons against the simulator and checks the bytes sent, the
// message boxes and the dialog's state. A click on an antenna button returns after the wait for
// the answer has ended, so most checks stand straight after it. What has to happen during the wait
// is put in a single-shot timer, which fires because the wait runs events. The simulator's tuner
// state chooses how it answers. The layout has a fixture of its own that leaves the dialog
// unopened, since opening changes the button heights.
class MemoryEraseTest : public MaintenanceFixture {
 protected:
  void SetUp() override {
    MaintenanceFixture::SetUp();
    dialog = MemoryErase::instance();
    ASSERT_NE(dialog, nullptr);
  }
  void TearDown() override {
    if (dialog) dialog->close();
    MaintenanceFixture::TearDown();
  }

  // Chooses the band radio with that caption, then clicks the antenna button with that caption.
  void erase(const QString& band, const QString& antenna) {
    // Captions are compared whole, and one that matches no button does nothing. Tests pass an
    // empty antenna to choose a band without sending an erase.
    for (int i = 0; i < 12; ++i)
      if (dialog->MemoriesBandButton(i)->text() == band) dialog->MemoriesBandButton(i)->setValue(true);
    for (int n = 0; n < 33; ++n)
      if (dialog->EraseAntennaButton(n)->text() == antenna) dialog->EraseAntennaButton(n)->click();
  }
  // Changes just the tuner's part of the simulator's state. Settings stay until changed again, so
  // a test that loops over cases sets what it needs in each round.
  void setTuner(const std::function<void(SimTunerMemories&)>& change) {
    sim.updateState([&](AmpState& s) { change(s.tuner); });
  }

  // Becomes null by itself when the dialog is deleted, which happens some events after it closes.
  // TearDown relies on this, and a test can tell a hidden dialog from a deleted one.
  QPointer<MemoryErase> dialog;
};

TEST_F(MemoryEraseTest, WritesOneEraseWithTheRevisionQueryPerClick) {
  struct Case {
    const char* band;
    const char* antenna;
    const char* written;
    const char* erased;  // as the simulator took it
  };
  // After "^em" comes the band button's index in two digits, then the antenna number without
  // padding: band "10" is button 4, so with Ant 12 it gives "04" and "12". The "All" band, button
  // 11, is written "AB", and "All Antennas" adds no number, so 7 with all antennas is just "03".
  const Case cases[] = {
      {"1.8", "Ant 1", "^em001;^rv;", "001"},         {"10", "Ant 12", "^em0412;^rv;", "0412"},
      {"50", "Ant 32", "^em1032;^rv;", "1032"},       {"7", "All Antennas", "^em03;^rv;", "03"},
      {"All", "Ant 7", "^emAB7;^rv;", "AB7"},         {"All", "All Antennas", "^emAB;^rv;", "AB"},
      {"3.5", "Ant 12", "^em0112;^rv;", "0112"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.band) + " " + c.antenna);
    sim.clearLog();
    // The simulator adds to this list with each erase it takes. Emptied here, it must hold exactly
    // one entry after the click, which also rules out a repeated command.
    setTuner([](SimTunerMemories& t) { t.erased.clear(); });
    erase(QString::fromLatin1(c.band), QString::fromLatin1(c.antenna));
    EXPECT_EQ(received(), c.written);
    EXPECT_EQ(sim.state().tuner.erased, QList<QByteArray>{c.erased});
  }
  EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(MemoryEraseTest, EightCharactersEndTheWaitAtOnceAlsoInPiecesOrWaitingBeforeTheClick) {
  struct Case {
    const char* name;
    SimEraseFault fault;
    QByteArray eraseReply;
    bool pendingBefore;
  };
  // The count runs over whatever arrives, not over one reply: "^EM;" and the revision add up, and
  // characters already waiting before the click count too. The last case stands right on the
  // threshold; the next test has one character fewer.
  const Case cases[] = {
      {"the revision's 9 at once", SimEraseFault::None, "", false},
      {"erase reply and revision in pieces 30 ms apart", SimEraseFault::Pieces, "^EM;", false},
      {"8 waiting before the click, nothing after it", SimEraseFault::Silent, "", true},
      {"exactly 8, the revision's last character missing", SimEraseFault::EightCharacters, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setTuner([&](SimTunerMemories& t) {
      t.fault = c.fault;
      t.eraseReply = c.eraseReply;
    });
    if (c.pendingBefore) {
      window->DataIO1()->Write(QStringLiteral("^I;"));  // "^QLX3742;" waits unread
      // The identification has to be on the port, unread, before the click. Hence the wait for the
      // simulator to get the question, then for it to finish answering, then a short sleep that
      // runs no events.
      ASSERT_TRUE(sim.waitForText("^I;", 1000));
      ASSERT_TRUE(sim.waitUntilIdle(1000));
      sleepWithoutEvents(20);
    }
    QElapsedTimer clock;
    clock.start();
    erase("50", "Ant 3");
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    // Well under the full limit of about 5 seconds, so a wait that ran to its end and then
    // succeeded would be noticed.
    EXPECT_LT(clock.elapsed(), 2000);
  }
}

TEST_F(MemoryEraseTest, SevenCharactersFailAfterTheFullLimit) {
  setTuner([](SimTunerMemories& t) { t.fault = SimEraseFault::SevenCharacters; });
  const qint64 start = Ticks();
  erase("All", "Ant 7");
  // The failure may come only when more than 300 ticks have passed; a partial answer does not
  // shorten the wait.
  EXPECT_GT(Ticks() - start, 300);
  EXPECT_EQ(boxes, QStringList{"Memory Erase Failed.."});
  EXPECT_EQ(window->DataIO1()->BytesAvailable(), 0);  // the 7 were read, not left behind
}

TEST_F(MemoryEraseTest, SilenceFailsAfterTheLimitAndKeepsTheBand) {
  sim.setSilent(true);
  // Chooses the band alone; the click that sends comes below, after the timer has been set up.
  erase("24", "");
  // Fires inside the click, while the dialog is waiting, and sees whether a message came too
  // early. The tick count after the click checks the same limit from the other side.
  QTimer::singleShot(5000 - 100, [&] { EXPECT_TRUE(boxes.isEmpty()) << "a message before 301 ticks"; });
  const qint64 start = Ticks();
  dialog->EraseAntennaButton(2)->click();
  EXPECT_GT(Ticks() - start, 300);
  EXPECT_EQ(boxes, QStringList{"Memory Erase Failed.."});
  // One command and one query in the whole wait: silence brings no second try. Band "24" is button
  // 8, so antenna 2 gives "082".
  EXPECT_EQ(received(), "^em082;^rv;");
  EXPECT_EQ(dialog->currentMemoriesBand, 8);
  EXPECT_TRUE(dialog->MemoriesBandButton(8)->value());
}

TEST_F(MemoryEraseTest, AClickWhileAnEraseWaitsWritesNothingAndAClosingWaitsForTheAnswer) {
  dialog->show();
  // The answer comes in pieces 30 ms apart, which keeps the wait open long enough for the timer
  // below to fire in the middle of it.
  setTuner([](SimTunerMemories& t) {
    t.fault = SimEraseFault::Pieces;
    t.eraseReply = "^EM;";
  });
  PushButton* ant5 = dialog->EraseAntennaButton(5);
  // Starts as true, so the test also fails if the timer never ran during the wait.
  bool closedDuringWait = true;
  QTimer::singleShot(15, [&] {
    ant5->click();                        // the second click of a double click
    dialog->EraseAntennaButton(9)->click();
    dialog->MemoriesBandButton(0)->setValue(true);  // the band still chooses
    // During the wait a close request is only remembered: the dialog is still visible on the next
    // line and hides when the erase has finished.
    dialog->close();
    closedDuringWait = !dialog->isVisible();
  });
  ant5->click();
  EXPECT_FALSE(closedDuringWait);
  // Band 50, button 10, is chosen on opening, so the first click gives "10" and "5". The band
  // changed during the wait does not alter the command already sent, and the clicks on antennas 5
  // and 9 add nothing.
  EXPECT_EQ(received(), "^em105;^rv;");
  EXPECT_EQ(sim.state().tuner.erased, QList<QByteArray>{"105"});
  EXPECT_TRUE(boxes.isEmpty());
  // Closed but not yet deleted: deletion needs events to run after the close, so the dialog can
  // still be asked for its band here.
  ASSERT_FALSE(dialog.isNull());
  EXPECT_EQ(dialog->currentMemoriesBand, 0);
  EXPECT_FALSE(dialog->isVisible());  // the close request came true when the wait ended
}

TEST_F(MemoryEraseTest, ADroppedLinkFailsAfterTheLimit) {
  sim.hangUp(SimTransport::Pty);
  const qint64 start = Ticks();
  erase("14", "Ant 20");
  // A lost link is not reported early. It ends like silence, after the full limit and with the
  // same message.
  EXPECT_GT(Ticks() - start, 300);
  EXPECT_EQ(boxes, QStringList{"Memory Erase Failed.."});
  EXPECT_EQ(dialog->currentMemoriesBand, 5);
}

TEST_F(MemoryEraseTest, EscapeClosesNothingAndCloseDoes) {
  dialog->show();
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // Delivered straight to the dialog, so the result does not depend on which control has the focus
  // or whether the window is active.
  QApplication::sendEvent(dialog, &escape);
  EXPECT_TRUE(dialog->isVisible());
  dialog->CloseButton()->click();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(received().isEmpty());
}

TEST_F(MemoryEraseTest, EveryOpeningStartsAtFiftyMegahertzOverTheMainWindow) {
  // Moves the choice away from the opening value, so that finding band 10 later proves a fresh
  // start and not a band left as it was.
  erase("7", "");
  EXPECT_EQ(dialog->currentMemoriesBand, 3);
  dialog->CloseButton()->click();
  runEventsFor(5);  // the closed dialog goes
  EXPECT_TRUE(dialog.isNull());
  dialog = MemoryErase::instance();
  EXPECT_EQ(dialog->currentMemoriesBand, 10);
  EXPECT_TRUE(dialog->MemoriesBandButton(10)->value());
  EXPECT_FALSE(dialog->MemoriesBandButton(3)->value());

  struct Case {
    QRect main;
    QPoint expected;
  };
  // Left is the main window's left plus half the difference in widths: 100 + (600 - 620) / 2 = 90.
  // The fraction is cut, not rounded down, which shows at negative places: -504.5 becomes -504,
  // not -505. Top is the main window's top plus 55, whatever its height.
  const Case cases[] = {
      {{100, 50, 600, 400}, {90, 105}},
      {{100, 50, 601, 400}, {90, 105}},    // 90.5
      {{-500, 20, 611, 300}, {-504, 75}},  // -504.5 cut toward zero
  };
  for (const Case& c : cases) {
    // The place is worked out on opening, so the dialog is closed and the main window moved before
    // it is opened again.
    dialog->close();
    window->setContentGeometry(c.main);
    dialog = qobject_cast<MemoryErase*>(MaintenanceOps::memoryErase());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->geometry().topLeft(), c.expected);
    EXPECT_EQ(dialog->size(), QSize(620, 378));
  }
}

class MemoryEraseLayout : public MaintenanceFixture {};

// The layout as the dialog is built, row by row (window coordinates), then the heights once open.
TEST_F(MemoryEraseLayout, ControlsStandWhereTheTableSays) {
  // An index of -1 means the control is not part of an array, and an empty parent means the dialog
  // itself. Left and top count from the dialog's corner even for controls inside a group box.
  struct Row {
    const char* name;
    int index;
    const char* kind;
    const char* parent;
    const char* caption;
    int left, top, width, height, tabIndex;
  };
  // clang-format off
  const Row rows[] = {
      {"BandMemoryEraseGroup", -1, "GroupBox", "", "Band", 20, 98, 145, 217, 0},
      {"MemoriesBandButton", 0, "RadioButton", "BandMemoryEraseGroup", "1.8", 34, 124, 50, 20, 1},
      {"MemoriesBandButton", 1, "RadioButton", "BandMemoryEraseGroup", "3.5", 34, 154, 50, 20, 2},
      {"MemoriesBandButton", 2, "RadioButton", "BandMemoryEraseGroup", "5", 34, 184, 50, 20, 3},
      {"MemoriesBandButton", 3, "RadioButton", "BandMemoryEraseGroup", "7", 34, 214, 50, 20, 4},
      {"MemoriesBandButton", 4, "RadioButton", "BandMemoryEraseGroup", "10", 34, 244, 50, 20, 5},
      {"MemoriesBandButton", 5, "RadioButton", "BandMemoryEraseGroup", "14", 34, 274, 50, 20, 6},
      {"MemoriesBandButton", 6, "RadioButton", "BandMemoryEraseGroup", "18", 102, 124, 50, 20, 7},
      {"MemoriesBandButton", 7, "RadioButton", "BandMemoryEraseGroup", "21", 102, 154, 50, 20, 8},
      {"MemoriesBandButton", 8, "RadioButton", "BandMemoryEraseGroup", "24", 102, 184, 50, 20, 9},
      {"MemoriesBandButton", 9, "RadioButton", "BandMemoryEraseGroup", "28", 102, 214, 50, 20, 10},
      {"MemoriesBandButton", 10, "RadioButton", "BandMemoryEraseGroup", "50", 102, 244, 50, 20, 11},
      {"MemoriesBandButton", 11, "RadioButton", "BandMemoryEraseGroup", "All", 102, 274, 50, 20, 12},
      {"EraseMemoriesGroup", -1, "GroupBox", "", "Antenna", 191, 98, 409, 228, 1},
      {"EraseAntennaButton", 0, "PushButton", "EraseMemoriesGroup", "All Antennas", 200, 134, 122, 20, 15},
      {"EraseAntennaButton", 1, "PushButton", "EraseMemoriesGroup", "Ant 1", 334, 134, 55, 20, 13},
      {"EraseAntennaButton", 2, "PushButton", "EraseMemoriesGroup", "Ant 2", 401, 134, 55, 20, 14},
      {"EraseAntennaButton", 3, "PushButton", "EraseMemoriesGroup", "Ant 3", 200, 166, 55, 20, 16},
      {"EraseAntennaButton", 4, "PushButton", "EraseMemoriesGroup", "Ant 4", 267, 166, 55, 20, 17},
      {"EraseAntennaButton", 5, "PushButton", "EraseMemoriesGroup", "Ant 5", 334, 166, 55, 20, 18},
      {"EraseAntennaButton", 6, "PushButton", "EraseMemoriesGroup", "Ant 6", 401, 166, 55, 20, 19},
      {"EraseAntennaButton", 7, "PushButton", "EraseMemoriesGroup", "Ant 7", 468, 166, 55, 20, 20},
      {"EraseAntennaButton", 8, "PushButton", "EraseMemoriesGroup", "Ant 8", 535, 166, 55, 20, 21},
      {"EraseAntennaButton", 9, "PushButton", "EraseMemoriesGroup", "Ant 9", 200, 198, 55, 20, 22},
      {"EraseAntennaButton", 10, "PushButton", "EraseMemoriesGroup", "Ant 10", 267, 198, 55, 20, 23},
      {"EraseAntennaButton", 11, "PushButton", "EraseMemoriesGroup", "Ant 11", 334, 198, 55, 20, 24},
      {"EraseAntennaButton", 12, "PushButton", "EraseMemoriesGroup", "Ant 12", 401, 198, 55, 20, 25},
      {"EraseAntennaButton", 13, "PushButton", "EraseMemoriesGroup", "Ant 13", 468, 198, 55, 20, 26},
      {"EraseAntennaButton", 14, "PushButton", "EraseMemoriesGroup", "Ant 14", 535, 198, 55, 20, 27},
      {"EraseAntennaButton", 15, "PushButton", "EraseMemoriesGroup", "Ant 15", 200, 230, 55, 20, 28},
      {"EraseAntennaButton", 16, "PushButton", "EraseMemoriesGroup", "Ant 16", 267, 230, 55, 20, 29},
      {"EraseAntennaButton", 17, "PushButton", "EraseMemoriesGroup", "Ant 17", 334, 230, 55, 20, 30},
      {"EraseAntennaButton", 18, "PushButton", "EraseMemoriesGroup", "Ant 18", 401, 230, 55, 20, 31},
      {"EraseAntennaButton", 19, "PushButton", "EraseMemoriesGroup", "Ant 19", 468, 230, 55, 20, 32},
      {"EraseAntennaButton", 20, "PushButton", "EraseMemoriesGroup", "Ant 20", 535, 230, 55, 20, 33},
      {"EraseAntennaButton", 21, "PushButton", "EraseMemoriesGroup", "Ant 21", 200, 262, 55, 20, 34},
      {"EraseAntennaButton", 22, "PushButton", "EraseMemoriesGroup", "Ant 22", 267, 262, 55, 20, 35},
      {"EraseAntennaButton", 23, "PushButton", "EraseMemoriesGroup", "Ant 23", 334, 262, 55, 20, 36},
      {"EraseAntennaButton", 24, "PushButton", "EraseMemoriesGroup", "Ant 24", 401, 262, 55, 20, 37},
      {"EraseAntennaButton", 25, "PushButton", "EraseMemoriesGroup", "Ant 25", 468, 262, 55, 20, 38},
      {"EraseAntennaButton", 26, "PushButton", "EraseMemoriesGroup", "Ant 26", 535, 262, 55, 20, 39},
      {"EraseAntennaButton", 27, "PushButton", "EraseMemoriesGroup", "Ant 27", 200, 294, 55, 20, 40},
      {"EraseAntennaButton", 28, "PushButton", "EraseMemoriesGroup", "Ant 28", 267, 294, 55, 20, 41},
      {"EraseAntennaButton", 29, "PushButton", "EraseMemoriesGroup", "Ant 29", 334, 294, 55, 20, 42},
      {"EraseAntennaButton", 30, "PushButton", "EraseMemoriesGroup", "Ant 30", 401, 294, 55, 20, 43},
      {"EraseAntennaButton", 31, "PushButton", "EraseMemoriesGroup", "Ant 31", 468, 294, 55, 20, 44},
      {"EraseAntennaButton", 32, "PushButton", "EraseMemoriesGroup", "Ant 32", 535, 294, 55, 20, 45},
      {"Label1", -1, "Label", "", "Choose Band, then click Antenna Button to erase ATU settings for that antenna",
       20, 32, 542, 20, 2},
      {"CloseButton", -1, "PushButton", "", "Close", 270, 338, 80, 20, 0},
  };
  // clang-format on
  MemoryErase* built = SharedInstance<MemoryErase>::get();
  const auto& entries = built->controls().entries();
  // Rows and entries are compared by position, so the table has to keep the order in which the
  // dialog registers its controls. A different count stops the test before the loop can run past
  // the end.
  ASSERT_EQ(entries.size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(std::string(row.name) + " " + std::to_string(row.index));
    const auto* control = dynamic_cast<Control*>(entries[i].object);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->name(), row.name);
    EXPECT_EQ(control->isArrayElement() ? control->index() : -1, row.index);
    EXPECT_STREQ(control->kindName(), row.kind);
    EXPECT_EQ(control->bounds(), QRect(row.left, row.top, row.width, row.height));
    EXPECT_EQ(control->tabIndex(), row.tabIndex);
    const QString parent = row.parent;
    EXPECT_EQ(control->widget()->parentWidget() == built ? QString() : control->widget()->parentWidget()->objectName(),
              parent);
    QString caption;
    // Qt takes a single "&" in a button's text as the mark of a shortcut key, so a visible one is
    // stored doubled and is undone here before comparing.
    if (auto* b = dynamic_cast<const QAbstractButton*>(control->widget())) caption = b->text().replace("&&", "&");
    if (auto* l = dynamic_cast<const QLabel*>(control->widget())) caption = l->text();
    if (auto* g = dynamic_cast<const QGroupBox*>(control->widget())) caption = g->title();
    EXPECT_EQ(caption, row.caption);
    // Nothing is clipped at the font it is drawn in.
    const QFontMetrics metrics(control->widget()->font());
    EXPECT_LE(metrics.horizontalAdvance(caption), row.width);
    // The kind is needed as well as the index, because antenna button 10 shares the index of the
    // band button "50".
    const bool selected = row.index == 10 && QString(row.kind) == "RadioButton";
    if (auto* radio = dynamic_cast<const RadioButton*>(control)) EXPECT_EQ(radio->value(), selected);
    if (auto* push = dynamic_cast<const QPushButton*>(control)) {
      // With neither property set, Enter does not press a button as the dialog's default, so it
      // cannot start an erase that way.
      EXPECT_FALSE(push->isDefault());
      EXPECT_FALSE(push->autoDefault());
    }
  }
  EXPECT_EQ(built->windowTitle(), "Antenna Tuner Memory Erase");
  EXPECT_EQ(built->size(), QSize(620, 378));
  // Equal limits make the size fixed.
  EXPECT_EQ(built->minimumSize(), built->maximumSize());
  EXPECT_TRUE(built->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(built->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  // Removes the dialog that was only built, so that the opening below starts from a new one.
  delete built;

  MemoryErase* opened = MemoryErase::instance();
  // Opening raises the push buttons from the 20 in the table to 25 and leaves the radio buttons at
  // 20.
  for (PushButton* button : opened->controls().all<PushButton>()) EXPECT_EQ(button->height(), 25);
  EXPECT_EQ(opened->MemoriesBandButton(0)->height(), 20);
  // QRect::bottom() is the last row inside, hence the + 1: 294 + 25 = 319, still within the group
  // box, which ends at 98 + 228 = 326. The Close button ends at 338 + 25 = 363, inside the
  // dialog's 378.
  EXPECT_EQ(opened->EraseAntennaButton(32)->bounds().bottom() + 1, 319);
  EXPECT_EQ(opened->CloseButton()->bounds().bottom() + 1, 363);
  opened->show();
  // Leaves a picture in the temporary folder for looking at; no check depends on it.
  opened->grab().save(QDir::temp().filePath(QStringLiteral("memory_erase.png")));
  opened->close();
}

}  // namespace
