// The clock window on the simulator: its timeline, Local and UTC, Ok, Apply, Cancel and Help, its closing and reopening, and its layout.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTimer>

#include "MaintenanceFixture.h"
#include "core/Globals.h"
#include "maintenance/ClockText.h"
#include "maintenance/GetTimeThread.h"
#include "maintenance/MaintenanceOps.h"
#include "maintenance/SetTime.h"
#include "platform/UniHelp.h"
#include "sim/AmpClock.h"
#include "sim/AmpSimulator.h"
#include "ui/FormKit.h"
#include "maintenance/MaintenanceState.h"

namespace {

// A two-hour offset keeps the Local and UTC readings apart, so a check for one cannot pass on the
// other.
constexpr int kLocalOffsetSecs = 2 * 3600;

// Each test starts with the simulated amplifier's clock near 12:00:30 on 4 July 2031 and a hooked
// computer clock. open() builds the window through MaintenanceOps, waitUntilReady() runs events
// until a first read has been shown, and queryTimes() and sets() tell what reached the simulator,
// so the tests judge the window by its traffic as well as its labels.
class SetTimeTest : public MaintenanceFixture {
 protected:
  void SetUp() override {
    MaintenanceFixture::SetUp();
    // The computer keeps local time two hours ahead of UTC.
    setComputerClockHook([] { return QDateTime::currentDateTimeUtc().toOffsetFromUtc(kLocalOffsetSecs); });
    // The date lies far from the computer's own, so the two clock labels cannot be confused.
    const QDateTime target(QDate(2031, 7, 4), QTime(12, 0, 30), Qt::UTC);
    // The clock is given as a distance from the present: now plus offsetSecs is the target, so it
    // runs on from there while a test waits.
    sim.updateState([&](AmpState& s) { s.clock.offsetSecs = QDateTime::currentDateTimeUtc().secsTo(target); });
  }
  void TearDown() override {
    // A test that stopped early may leave the window open. It closes while the clock hook is still
    // in place, and a window already deleted reads as null here.
    if (dialog) dialog->close();
    // An empty function takes the two-hour clock away again, so it does not carry over into later
    // tests.
    setComputerClockHook({});
    MaintenanceFixture::TearDown();
  }

  // The stopwatch starts before the window is built, so opened.elapsed() can never be shorter than
  // the time the window's timer has run.
  void open() {
    opened.start();
    // The cast gives null for no window as well as for one of another class, so the one assertion
    // covers both.
    dialog = qobject_cast<SetTime*>(MaintenanceOps::setTime());
    ASSERT_NE(dialog, nullptr);
    dialog->show();
  }
  // Until Ok is enabled: the first tick after the first finished read.
  void waitUntilReady() { ASSERT_TRUE(runUntil([&] { return dialog->OKButton()->isEnabled(); }, 4000)); }
  void setClockFault(SimClockFault fault) {
    sim.updateState([&](AmpState& s) { s.clock.fault = fault; });
  }
  // When each "^cc;" arrived, in ms of the simulator's clock.
  QList<double> queryTimes() const {
    QList<double> times;
    // One write may carry several queries, and each counts: "^cc;^cc;" is found at 0 and 4 and
    // gives two equal times.
    for (const SimWrite& w : sim.writes())
      for (qsizetype at = w.bytes.indexOf("^cc;"); at >= 0; at = w.bytes.indexOf("^cc;", at + 1)) times << w.ms;
    return times;
  }
  QList<QByteArray> sets() const { return sim.state().clock.sets; }
  // The window puts a blank between date and time where the set command has a T: "31-07-04
  // 12:00:30" is sent as "31-07-04T12:00:30". The replacement works on a copy, since replace()
  // changes its string in place.
  static QString asSent(const QString& shown) { return QString(shown).replace(' ', 'T'); }
  static QString local(int offsetSecs) {
    return clockDisplayText(clockFieldsOf(QDateTime::currentDateTimeUtc().toOffsetFromUtc(offsetSecs), false));
  }
  // Whether shown is the computer's clock at that offset, read just before (one second earlier
  // when a second has begun since).
  static bool showsClock(const QString& shown, int offsetSecs) {
    const QString now = local(offsetSecs);
    // The second is taken off the time, not off the text, so a shown 12:00:59 still matches when
    // the clock has just reached 12:01:00.
    const QString before = clockDisplayText(
        clockFieldsOf(QDateTime::currentDateTimeUtc().addSecs(-1).toOffsetFromUtc(offsetSecs), false));
    return shown == now || shown == before;
  }

  // The window is deleted some time after it closes. QPointer then turns null by itself, which is
  // why checks after a close read "dialog && dialog->isVisible()".
  QPointer<SetTime> dialog;
  QElapsedTimer opened;
};

// Follows one opening from the placeholder to the first reading, then measures the gaps between
// queries where they arrive, and last checks that Cancel ends the polling.
TEST_F(SetTimeTest, ShowsBothClocksAndAsksTheAmplifierAboutEveryHalfSecond) {
  open();
  EXPECT_EQ(dialog->QLXTime()->text(), "MM/DD/YY HH:MM:SS");
  EXPECT_TRUE(showsClock(dialog->PCTime()->text(), 0));  // UTC
  EXPECT_FALSE(dialog->OKButton()->isEnabled());
  EXPECT_FALSE(dialog->ApplyButton()->isEnabled());
  waitUntilReady();
  EXPECT_GE(opened.elapsed(), 545);  // first tick at 50 ms reads, the next at 550 ms shows
  EXPECT_TRUE(dialog->ApplyButton()->isEnabled());
  // The prefix stops at the tens of minutes: a clock started at 12:00:30 matches until 12:09:59,
  // however slow the machine.
  EXPECT_TRUE(dialog->QLXTime()->text().startsWith("31-07-04 12:0")) << dialog->QLXTime()->text().toStdString();

  runEventsFor(1700);
  const QList<double> times = queryTimes();
  // Reads begin at about 50, 550, 1050, 1550 and 2050 ms, and some 2250 ms have passed by now, so
  // asking for four leaves one to spare.
  ASSERT_GE(times.size(), 4);
  for (qsizetype i = 1; i < times.size(); ++i) {
    EXPECT_GE(times[i] - times[i - 1], 450);
    EXPECT_LE(times[i] - times[i - 1], 1200);  // room for a loaded machine
  }
  dialog->CancelButton()->click();
  EXPECT_FALSE(dialog && dialog->isVisible());
  // The count is taken after the close. The 800 ms that follow are longer than the 500 ms period,
  // so a timer still running would add a query.
  const qsizetype asked = queryTimes().size();
  runEventsFor(800);
  EXPECT_EQ(queryTimes().size(), asked);
  EXPECT_TRUE(sets().isEmpty());
}

// The computer's clock label is the source of what is sent, so its text is kept before each click
// and compared with the commands the simulator recorded.
TEST_F(SetTimeTest, LocalAndUtcSwitchAtOnceAndApplyAndOkSendWhatIsShown) {
  open();
  waitUntilReady();
  dialog->LocalButton()->setValue(true);
  EXPECT_FALSE(dialog->UTCButton()->value());
  // No events run between the switch and this check, so the label must have been rewritten by the
  // switch itself, not by the next tick.
  EXPECT_TRUE(showsClock(dialog->PCTime()->text(), kLocalOffsetSecs));
  const QString shownLocal = dialog->PCTime()->text();
  dialog->ApplyButton()->click();
  dialog->ApplyButton()->click();  // no tick between: the same value again
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(dialog->ApplyButton()->isEnabled());
  dialog->UTCButton()->setValue(true);
  EXPECT_TRUE(showsClock(dialog->PCTime()->text(), 0));
  const QString shownUtc = dialog->PCTime()->text();
  dialog->OKButton()->click();
  EXPECT_FALSE(dialog && dialog->isVisible());
  // The commands travel over the link after the clicks return, so their arrival is waited for. Two
  // come from Apply and one from Ok.
  ASSERT_TRUE(runUntil([&] { return sets().size() == 3; }, 1000));
  EXPECT_EQ(sets(), (QList<QByteArray>{asSent(shownLocal).toLatin1(), asSent(shownLocal).toLatin1(),
                                       asSent(shownUtc).toLatin1()}));
  EXPECT_TRUE(boxes.isEmpty());  // the amplifier answered
}

// With no answer a read ends only by giving up, which leaves time to press Ok in the middle of one
// and see that it waits, sends once and starts no further read.
TEST_F(SetTimeTest, ASilentClockShowsTheSeparatorsAndOkWaitsOutTheReadInProgress) {
  setClockFault(SimClockFault::Silent);
  open();
  waitUntilReady();  // the first read gave up; the tick that showed it began the next
  EXPECT_EQ(dialog->QLXTime()->text(), "-- ::");
  EXPECT_TRUE(dialog->ApplyButton()->isEnabled());
  // The rest of the test means something only if a read is in progress when Ok is pressed.
  ASSERT_TRUE(dialog->GetTimeThread1()->isRunning());
  const qsizetype asked = queryTimes().size();
  // The shot fires inside the Ok click below, which runs events while it waits. Had this Apply
  // been obeyed, two commands would be recorded instead of one.
  QTimer::singleShot(50, [&] { dialog->ApplyButton()->click(); });  // does nothing while Ok waits
  QElapsedTimer waited;
  waited.start();
  dialog->OKButton()->click();
  EXPECT_GE(waited.elapsed(), 500);  // the read had about a second to go
  EXPECT_FALSE(dialog && dialog->isVisible());
  // The one extra query allows for a read that had begun but whose query had not yet reached the
  // simulator when asked was taken.
  EXPECT_LE(queryTimes().size(), asked + 1);  // none after the one in progress
  ASSERT_TRUE(runUntil([&] { return sets().size() == 1; }, 1000));
  // A second command would arrive a little after the first, so the count is checked again after a
  // pause.
  runEventsFor(100);
  EXPECT_EQ(sets().size(), 1);
  EXPECT_EQ(Globals::m_QLXTime, "-- ::");
}

// The set command gets no reply: after an unanswered read the dialog says it may not have been
// taken, once it has sent it. Apply stays, Ok closes after the message.
TEST_F(SetTimeTest, AnAmplifierThatDidNotAnswerIsToldAfterApplyAndOk) {
  const QString warning = QStringLiteral("QLX3742 did not answer: its clock may not be set.");
  struct Case {
    const char* name;
    bool linkCut;
    // Apply and Ok each send one command: a silent amplifier still receives both, while over a cut
    // link neither arrives.
    qsizetype setsOnTheWire;
  };
  const Case cases[] = {{"silent", false, 2}, {"link lost", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Messages and recorded commands would otherwise carry over from the case before and spoil the
    // counts.
    boxes.clear();
    sim.updateState([](AmpState& s) { s.clock.sets.clear(); });
    // The second case takes the silence away again, so that the missing answer is due to the lost
    // link alone. Nothing restores that link, so this case has to come last.
    setClockFault(c.linkCut ? SimClockFault::None : SimClockFault::Silent);
    if (c.linkCut) sim.hangUp(SimTransport::Pty);
    open();
    waitUntilReady();
    EXPECT_EQ(dialog->QLXTime()->text(), "-- ::");
    dialog->ApplyButton()->click();
    EXPECT_EQ(boxes, QStringList{warning});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->ApplyButton()->isEnabled());
    dialog->OKButton()->click();
    EXPECT_EQ(boxes, QStringList({warning, warning}));
    EXPECT_FALSE(dialog && dialog->isVisible());
    runEventsFor(300);
    EXPECT_EQ(sets().size(), c.setsOnTheWire);
    runEventsFor(10);
  }
}

TEST_F(SetTimeTest, EscapeSendsNothingAndEveryOpeningStartsAtItsDefaults) {
  open();
  waitUntilReady();
  // Leaving Local chosen makes the check after the second opening worth something: UTC must come
  // from a reset, not from the last choice.
  dialog->LocalButton()->setValue(true);
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // sendEvent delivers the key directly and returns once it is handled, so the test does not
  // depend on which window has the focus.
  QApplication::sendEvent(dialog, &escape);
  EXPECT_FALSE(dialog && dialog->isVisible());
  runEventsFor(10);
  // Closing hides the window at once, but its deletion needs the event loop, hence the short run
  // before this check.
  EXPECT_TRUE(dialog.isNull());
  EXPECT_TRUE(sets().isEmpty());
  // The last reading outlives the window, and it is the next opening that clears it.
  EXPECT_FALSE(Globals::m_QLXTime.isEmpty());

  open();
  EXPECT_TRUE(Globals::m_QLXTime.isEmpty());
  EXPECT_TRUE(dialog->m_UTC);
  EXPECT_TRUE(dialog->UTCButton()->value());
  EXPECT_FALSE(dialog->LocalButton()->value());
  EXPECT_EQ(dialog->QLXTime()->text(), "MM/DD/YY HH:MM:SS");
  EXPECT_FALSE(dialog->OKButton()->isEnabled());
  EXPECT_FALSE(dialog->ApplyButton()->isEnabled());
}

// The fault is set between two reads, so the last good reading is on record when a read that will
// never be answered is cut short by the close.
TEST_F(SetTimeTest, ClosingMidReadKeepsTheLastClockRead) {
  open();
  waitUntilReady();
  // Silent from the next read on, which the next tick starts.
  ASSERT_TRUE(runUntil([&] { return !dialog->GetTimeThread1()->isRunning(); }, 2000));
  setClockFault(SimClockFault::Silent);
  const qsizetype asked = queryTimes().size();
  ASSERT_TRUE(runUntil([&] { return queryTimes().size() > asked; }, 2000));
  const QString shown = Globals::m_QLXTime;
  ASSERT_TRUE(shown.startsWith("31-07-04")) << shown.toStdString();
  runEventsFor(50);
  // The query has arrived and the read is still waiting, so the close below does fall in the
  // middle of it.
  ASSERT_TRUE(dialog->GetTimeThread1()->isRunning());
  dialog->close();  // the close box
  runEventsFor(1300);  // longer than the silent read would have taken
  // Had the abandoned read still delivered its result, the text would now be "-- ::".
  EXPECT_EQ(Globals::m_QLXTime, shown);
  EXPECT_EQ(queryTimes().size(), asked + 1);
}

TEST_F(SetTimeTest, HelpOpensTheConfigurationPageAndTheClocksRunOn) {
  open();
  dialog->HelpButton()->click();
  ASSERT_NE(UniHelpGlobals::UniHelp, nullptr);
  UniHelpWindow* help = UniHelpGlobals::UniHelp->helpWindow();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->currentPage().endsWith("/Configuration.htm")) << help->currentPage().toStdString();
  // The first reading becomes due only after the help window has opened, so reaching it shows that
  // help does not hold up the timer or the read.
  waitUntilReady();
  EXPECT_TRUE(dialog->isVisible());
  help->close();
}

// The left edge is the main window's left plus half the difference in width, and the top is 55
// below its top: 100 + (600 - 400) / 2 = 200 and 50 + 55 = 105.
TEST_F(SetTimeTest, OpensCentredAcrossTheMainWindowBelowItsTop) {
  struct Case {
    QRect main;
    QPoint expected;
  };
  const Case cases[] = {
      {{100, 50, 600, 400}, {200, 105}},
      {{100, 50, 601, 400}, {200, 105}},   // 200.5
      {{-500, 0, 601, 300}, {-399, 55}},   // -399.5 cut toward zero
  };
  for (const Case& c : cases) {
    window->setContentGeometry(c.main);
    open();
    EXPECT_EQ(dialog->geometry().topLeft(), c.expected);
    EXPECT_EQ(dialog->size(), QSize(400, 265));
    // The buttons are built 20 high, as the layout test's table has them, and stand at 25 once the
    // window has been opened.
    for (PushButton* button : dialog->controls().all<PushButton>()) EXPECT_EQ(button->height(), 25);
    dialog->close();
  }
}

// Needs neither the clock hook nor a set amplifier clock, since no time shown is compared here.
class SetTimeLayout : public MaintenanceFixture {};

// The window as it is built, control by control in building order, then the clock picture.
TEST_F(SetTimeLayout, ControlsStandWhereTheTableSays) {
  struct Row {
    const char* name;
    const char* kind;
    const char* text;
    int left, top, width, height, tabIndex;
    bool enabled;
    int textSize;
    QRgb color;  // 0: not checked
  };
  // clang-format off
  const Row rows[] = {
      {"CancelButton", "PushButton", "Cancel", 182, 235, 60, 20, 3, true, 0, 0},
      {"ApplyButton", "PushButton", "Apply", 254, 235, 60, 20, 4, false, 0, 0},
      {"HelpButton", "PushButton", "Help", 326, 235, 60, 20, 5, true, 0, 0},
      {"Rectangle1", "Rectangle", "", 16, 20, 370, 209, 6, true, 0, 0},
      {"Label1", "Label", "Click OK or Apply to Set QLX3742 Date and Time", 37, 192, 326, 20, 0, true, 12, 0xFF000000},
      {"Canvas1", "Canvas", "", 326, 29, 51, 52, 1, true, 0, 0},
      {"QLXTime", "Label", "MM/DD/YY HH:MM:SS", 227, 123, 140, 20, 2, true, 12, 0xFFFF0000},
      {"PCTime", "Label", "", 227, 93, 140, 20, 3, true, 12, 0xFF008000},
      {"StaticText4", "Label", "QLX3742 Date and Time:", 37, 123, 171, 20, 4, true, 12, 0xFF000000},
      {"StaticText3", "Label", "PC Date and Time:", 37, 93, 116, 20, 5, true, 12, 0xFF000000},
      {"LocalButton", "RadioButton", "Local", 133, 37, 80, 20, 1, true, 12, 0},
      {"UTCButton", "RadioButton", "UTC", 37, 37, 61, 20, 0, true, 12, 0},
      {"OKButton", "PushButton", "Ok", 110, 235, 60, 20, 2, false, 0, 0},
  };
  // clang-format on
  QFile::remove(QDir(QCoreApplication::applicationDirPath()).filePath("clock-48.png"));
  SetTime* built = SharedInstance<SetTime>::get();
  const auto& entries = built->controls().entries();
  // The table's 13 rows leave out Timer1, built first, and GetTimeThread1, built last, so 15
  // entries are expected. The loop below indexes by this count and must not run without it.
  ASSERT_EQ(entries.size(), std::size(rows) + 2);
  EXPECT_EQ(entries.front().name, "Timer1");
  EXPECT_EQ(entries.back().name, "GetTimeThread1");
  EXPECT_EQ(built->Timer1()->mode(), Timer::ModeOff);
  EXPECT_EQ(built->Timer1()->period(), 50);
  EXPECT_FALSE(built->GetTimeThread1()->isRunning());
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.name);
    const auto* control = dynamic_cast<Control*>(entries[i + 1].object);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->name(), row.name);
    EXPECT_STREQ(control->kindName(), row.kind);
    EXPECT_EQ(control->bounds(), QRect(row.left, row.top, row.width, row.height));
    EXPECT_EQ(control->tabIndex(), row.tabIndex);
    EXPECT_EQ(control->widget()->isEnabled(), row.enabled);
    EXPECT_EQ(control->textSize(), row.textSize);
    // Stays empty for the rectangle and the canvas, which have no caption, and so matches the
    // empty text in their rows.
    QString caption;
    if (auto* b = dynamic_cast<const QAbstractButton*>(control->widget())) caption = b->text();
    if (auto* l = dynamic_cast<const Label*>(control)) {
      caption = l->text();
      EXPECT_EQ(l->textColor().rgba(), row.color);
    }
    EXPECT_EQ(caption, row.text);
    const QFontMetrics metrics(control->widget()->font());
    // Measured in the control's own font, so a caption that would be cut off at the control's
    // width fails.
    EXPECT_LE(metrics.horizontalAdvance(caption), row.width);
    if (auto* push = dynamic_cast<const QPushButton*>(control)) EXPECT_FALSE(push->isDefault() || push->autoDefault());
  }
  EXPECT_TRUE(built->UTCButton()->value());
  EXPECT_FALSE(built->LocalButton()->value());
  built->LocalButton()->setValue(true);
  EXPECT_FALSE(built->UTCButton()->value());
  EXPECT_EQ(built->Canvas1()->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(built->windowTitle(), "Set QLX3742 Date and Time");
  EXPECT_EQ(built->size(), QSize(400, 265));
  // Equal limits mean that the window cannot be resized.
  EXPECT_EQ(built->minimumSize(), built->maximumSize());
  EXPECT_EQ(built->windowFlags() & Qt::WindowType_Mask, Qt::Window);
  EXPECT_TRUE(built->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(built->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  // No picture beside the program yet: the canvas shows none, and the next build asks again.
  auto* canvas = static_cast<SetTime::ClockCanvas*>(built->Canvas1());
  EXPECT_TRUE(canvas->backdrop().isNull());
  // Deleting the window makes the next get() build a new one, which is how the three builds here
  // come about.
  delete built;

  const QString picture = QDir(QCoreApplication::applicationDirPath()).filePath("clock-48.png");
  // QFile::copy does not overwrite, so this also relies on the picture having been removed at the
  // start.
  ASSERT_TRUE(QFile::copy(QDir(qEnvironmentVariable("QLX_BIN_DIR")).filePath("clock-48.png"), picture));
  SetTime* second = SharedInstance<SetTime>::get();
  // This copy shares the pixmap's data and outlives the window, so its cache key can be compared
  // with the third build's.
  const QPixmap shown = static_cast<SetTime::ClockCanvas*>(second->Canvas1())->backdrop();
  EXPECT_FALSE(shown.isNull());
  delete second;
  QFile::remove(picture);
  SetTime* third = SharedInstance<SetTime>::get();  // the held picture, not read again
  // Equal keys mean the same pixmap data. The file is gone by now, so the picture can only be the
  // one held since the second build.
  EXPECT_EQ(static_cast<SetTime::ClockCanvas*>(third->Canvas1())->backdrop().cacheKey(), shown.cacheKey());
  delete third;

  SetTime* opened = SetTime::instance();
  opened->show();
  // Long enough to pass the tick at 550 ms, so the saved image can show a reading instead of the
  // placeholder. Nothing is checked on the image.
  runEventsFor(700);
  opened->grab().save(QDir::temp().filePath(QStringLiteral("set_time.png")));
  opened->close();
}

}  // namespace
