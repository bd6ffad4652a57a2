// The status channel: time stamps, the verbose filter, the load-window copy, scrolling and the event pass.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QRegularExpression>
#include <memory>
#include <QScrollBar>
#include <QTextDocumentFragment>
#include <QPlainTextEdit>
#include <QEvent>
#include <QTimer>

#include "core/Globals.h"
#include "core/StatusLog.h"
#include "app/Window1.h"
#include "firmware/FirmwareState.h"

namespace {

// Regex source for one stamp, such as "09:05:03 " with its trailing blank. Tests join it with the
// expected text, so that text must escape its own special characters.
const QString kStamp = "\\d\\d:\\d\\d:\\d\\d ";

// Points the status channel at two plain text edits owned by the fixture, so each test can read
// exactly what reached the activity log and the load log. The flags in Globals are process-wide,
// so they are reset both before and after each test.
class StatusTest : public ::testing::Test {
protected:
  void SetUp() override {
    Window1::instance();
    // A small, visible edit matters to two tests: sixty lines must overflow it to give a scroll
    // range, and a hidden widget would get no paint events.
    activity.resize(300, 100);
    activity.show();
    StatusLog::setActivityLogSource([this] { return &activity; });
    StatusLog::setLoadLogSource([this] { return &load; });
    Globals::m_Verbose = false;
    Globals::m_loadingfirmware = false;
  }
  void TearDown() override {
    // The sources installed in SetUp capture this fixture, whose edits die with it. They are
    // replaced here so that a later status line cannot reach destroyed widgets.
    StatusLog::setActivityLogSource({});
    StatusLog::setLoadLogSource({});
    Globals::m_Verbose = false;
    Globals::m_loadingfirmware = false;
  }
  // The pattern is anchored at both ends, so a surplus line or a missing stamp fails the match
  // instead of being skipped over.
  static bool matches(const QString& text, const QString& pattern) {
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch();
  }

  QPlainTextEdit activity;
  QPlainTextEdit load;
};

TEST(StatusTimeStamp, IsHoursMinutesSecondsAndABlank) {
  EXPECT_EQ(StatusLog::timeStampOf(QTime(9, 5, 3)), "09:05:03 ");
  EXPECT_EQ(StatusLog::timeStampOf(QTime(23, 59, 59)), "23:59:59 ");
  EXPECT_EQ(StatusLog::timeStampOf(QTime(0, 0, 0)), "00:00:00 ");
}

TEST_F(StatusTest, LinesAreStampedAndAppendedUnchanged) {
  Globals::SetStatusText("Brantoke QLX3742 Utility for Linux Revision 1.25.7.17", false);
  Globals::SetStatusText("", false);
  Globals::SetStatusText("two\nlines", false);
  // Three calls give three stamps: the empty text still makes a stamped line, and "two\nlines" is
  // stamped once, so its second half starts bare.
  EXPECT_TRUE(matches(activity.toPlainText(),
                      kStamp + "Brantoke QLX3742 Utility for Linux Revision 1\\.25\\.7\\.17\n" + kStamp + "\n" +
                          kStamp + "two\nlines\n"))
      << activity.toPlainText().toStdString();
  EXPECT_TRUE(matches(Globals::mTIMESTAMP, kStamp));
  EXPECT_EQ(Globals::m_StatusMsg, "two\nlines");
  // The insertion point stays at the end of the log.
  EXPECT_EQ(activity.textCursor().position(), activity.document()->characterCount() - 1);
}

TEST_F(StatusTest, VerboseFilterAndLoadWindowCopy) {
  // One row per combination of settings. A verbose line with verbose off goes nowhere; during a
  // load a line that passes goes to the load log, and to the activity log as well only if it is
  // ordinary. So a verbose line with both settings on ends up in the load log alone.
  struct Case {
    const char* name;
    bool verboseOn;
    bool loading;
    bool verboseOnly;
    bool inActivity;
    bool inLoad;
  };
  const Case cases[] = {
      {"ordinary line", false, false, false, true, false},
      {"verbose line, verbose off", false, false, true, false, false},
      {"verbose line, verbose on", true, false, true, true, false},
      {"ordinary line during a load", false, true, false, true, true},
      {"verbose line during a load, verbose on", true, true, true, false, true},
      {"verbose line during a load, verbose off", false, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    activity.clear();
    load.clear();
    // A marker value: it must survive a dropped line, which shows that the last message changes
    // only when a line is written somewhere.
    Globals::m_StatusMsg = "previous";
    Globals::m_Verbose = c.verboseOn;
    Globals::m_loadingfirmware = c.loading;
    Globals::SetStatusText("Block 12 sent", c.verboseOnly);
    // This flag follows the argument even when the line is dropped, unlike the message text.
    EXPECT_EQ(Globals::m_ifVerbose, c.verboseOnly);
    EXPECT_EQ(matches(activity.toPlainText(), kStamp + "Block 12 sent\n"), c.inActivity) << activity.toPlainText().toStdString();
    // A failed match above could also mean malformed text, so a line kept out must leave the log
    // truly empty.
    EXPECT_EQ(activity.toPlainText().isEmpty(), !c.inActivity);
    EXPECT_EQ(load.toPlainText(), c.inLoad ? "Block 12 sent\n" : "");  // no time stamp in the load log
    EXPECT_EQ(Globals::m_StatusMsg, c.inActivity || c.inLoad ? "Block 12 sent" : "previous");
  }
}

TEST_F(StatusTest, EveryCallRunsPendingEventsOnceEvenForADroppedLine) {
  int ran = 0;
  // A zero timer fires when events are next processed. No event loop runs in this test, so the
  // counter can rise only if the status call itself processes events.
  QTimer::singleShot(0, [&] { ++ran; });
  Globals::SetStatusText("shown", false);
  EXPECT_EQ(ran, 1);
  QTimer::singleShot(0, [&] { ++ran; });
  Globals::SetStatusText("dropped", true);
  EXPECT_EQ(ran, 2);
  EXPECT_FALSE(activity.toPlainText().contains("dropped"));
}

TEST_F(StatusTest, NewestLineStaysInView) {
  for (int i = 0; i < 60; ++i) Globals::SetStatusText(QString("line %1").arg(i), false);
  QScrollBar* bar = activity.verticalScrollBar();
  // Without a scroll range, value and maximum would both be 0 and the next check would pass
  // without proving anything.
  ASSERT_GT(bar->maximum(), 0);
  EXPECT_EQ(bar->value(), bar->maximum());
  bar->setValue(0);  // the user scrolled up; even a dropped line brings the end back into view
  Globals::SetStatusText("dropped", true);
  EXPECT_EQ(bar->value(), bar->maximum());
}

// Paint events a widget gets, its children's included.
struct PaintCount : QObject {
  int paints = 0;
  // Returning false lets the event go on to its widget, so counting does not stop the painting.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// A written line is on screen when the call returns; a line that changes nothing on screen
// paints nothing, though the channel still "repaints" the main window on every call.
TEST_F(StatusTest, TheCallPaintsWhatChangedAndNothingElse) {
  Window1* window = Window1::instance();
  ASSERT_TRUE(window->isVisible());
  // Paints still pending from showing the windows are delivered before the filters go on, so they
  // are not counted.
  QApplication::processEvents();
  PaintCount log;
  PaintCount main;
  // A scroll area draws its content in its viewport, so the text's paint events arrive there and
  // not at the edit itself.
  activity.viewport()->installEventFilter(&log);
  window->installEventFilter(&main);
  // An event filter sees only the events of the object it is installed on, so each child needs its
  // own.
  for (QWidget* child : window->findChildren<QWidget*>()) child->installEventFilter(&main);
  Globals::SetStatusText("painted at once", false);
  EXPECT_GE(log.paints, 1);
  // Paints caused by the first line are drained before the count is cleared, leaving only those of
  // the dropped line to be seen.
  QApplication::processEvents();
  main.paints = 0;
  Globals::SetStatusText("dropped", true);
  EXPECT_EQ(main.paints, 0);
  // The window outlives this test, so the filters come off while the local counters still exist.
  for (QWidget* child : window->findChildren<QWidget*>()) child->removeEventFilter(&main);
  window->removeEventFilter(&main);
  activity.viewport()->removeEventFilter(&log);
}

// Under a hold a line is in the log at once but on screen only when the held lines are painted
// or the hold ends, scrolled to the end; a log that gained nothing is not painted.
TEST_F(StatusTest, HeldLinesAreInTheTextAtOnceAndOnScreenWhenPainted) {
  load.resize(300, 100);
  load.show();
  // With both flags set, verbose lines go to the load log alone, which makes the activity log the
  // one that gained nothing.
  Globals::m_loadingfirmware = true;
  Globals::m_Verbose = true;
  QApplication::processEvents();
  PaintCount activityPaints;
  PaintCount loadPaints;
  activity.viewport()->installEventFilter(&activityPaints);
  load.viewport()->installEventFilter(&loadPaints);
  {
    // The hold lasts as long as this object, so the closing brace of the block is what ends it.
    StatusLog::PaintHold hold;
    for (int i = 0; i < 30; ++i) Globals::SetStatusText(QString("Send block %1").arg(i), true);
    // An ordinary update would be painted in this pass, so a count of 0 below shows that the hold
    // keeps it back.
    QApplication::processEvents();
    EXPECT_EQ(load.toPlainText().count('\n'), 30);
    EXPECT_TRUE(load.toPlainText().endsWith("Send block 29\n"));
    // The document counts a separator after its last block too, so the last cursor position is one
    // less: "ab\n" counts 4 characters and ends at position 3.
    EXPECT_EQ(load.textCursor().position(), load.document()->characterCount() - 1);
    EXPECT_EQ(loadPaints.paints, 0) << "held";
    StatusLog::paintHeldLines();
    EXPECT_GE(loadPaints.paints, 1);
    EXPECT_EQ(load.verticalScrollBar()->value(), load.verticalScrollBar()->maximum());
    EXPECT_EQ(activityPaints.paints, 0) << "verbose lines during a load go to the load log alone";
    loadPaints.paints = 0;
    Globals::SetStatusText("Response \"A\"", true);
    QApplication::processEvents();
    EXPECT_EQ(loadPaints.paints, 0) << "the hold goes on after a paint";
  }
  // No events are processed between the closing brace and this check, so the paint must happen
  // while the hold is being destroyed.
  EXPECT_GE(loadPaints.paints, 1) << "the hold's end paints what it held";
  loadPaints.paints = 0;
  Globals::SetStatusText("after the hold", true);
  EXPECT_GE(loadPaints.paints, 1) << "a line without a hold is on screen when the call returns";
  load.viewport()->removeEventFilter(&loadPaints);
  activity.viewport()->removeEventFilter(&activityPaints);
}

TEST_F(StatusTest, WithoutALoadLogOrdinaryLinesStillReachTheActivityLog) {
  // An empty source during a load must not cost the ordinary line its place in the activity log.
  StatusLog::setLoadLogSource({});
  Globals::m_loadingfirmware = true;
  Globals::SetStatusText("still logged", false);
  EXPECT_TRUE(activity.toPlainText().contains("still logged"));
}

TEST(Hex2, TwoUpperCaseDigitsAtLeast) {
  // Two digits is a minimum width and not a limit: 10 is padded to "0A", while 256 grows to "100".
  const std::pair<qint64, const char*> cases[] = {{0, "00"},  {10, "0A"},  {15, "0F"},   {16, "10"},
                                                  {171, "AB"}, {255, "FF"}, {256, "100"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(Globals::Hex2(n), text) << n;
}

}  // namespace

namespace {

// The user's copy, cut and delete on the activity log.
class LogEditTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Read-only stops typing by the user, yet cut and delete through StatusLog are still expected
    // to change the text.
    log.setReadOnly(true);
    log.setPlainText("10:00:00 first\n10:00:01 second\n");
    QApplication::clipboard()->setText("before");
  }
  // Selects the first occurrence of the text, which must be present. Offsets in the plain text
  // serve as cursor positions because a line break takes one place in both.
  void select(const QString& text) {
    const int at = log.toPlainText().indexOf(text);
    QTextCursor cursor = log.textCursor();
    cursor.setPosition(at);
    cursor.setPosition(at + text.size(), QTextCursor::KeepAnchor);
    log.setTextCursor(cursor);
  }
  QPlainTextEdit log;
};

TEST_F(LogEditTest, CopyCutAndDeleteOfTheSelection) {
  // The selection crosses a line break, which must reach the clipboard as "\n" and not as the
  // paragraph separator Qt uses in a cursor's selected text.
  select("first\n10:00:01");
  StatusLog::editSelection(&log, StatusLog::LogEdit::Copy);
  EXPECT_EQ(QApplication::clipboard()->text(), "first\n10:00:01");
  EXPECT_EQ(log.toPlainText(), "10:00:00 first\n10:00:01 second\n");

  select("first");
  StatusLog::editSelection(&log, StatusLog::LogEdit::Cut);
  EXPECT_EQ(QApplication::clipboard()->text(), "first");
  EXPECT_EQ(log.toPlainText(), "10:00:00 \n10:00:01 second\n");

  select("second");
  StatusLog::editSelection(&log, StatusLog::LogEdit::Delete);
  // Still the word from the cut before: deleting leaves the clipboard alone.
  EXPECT_EQ(QApplication::clipboard()->text(), "first");
  EXPECT_EQ(log.toPlainText(), "10:00:00 \n10:00:01 \n");

  // Later lines go after what is left.
  StatusLog::appendLine(&log, "10:00:02 third");
  EXPECT_EQ(log.toPlainText(), "10:00:00 \n10:00:01 \n10:00:02 third\n");
}

TEST_F(LogEditTest, NothingSelectedChangesNothing) {
  for (auto edit : {StatusLog::LogEdit::Copy, StatusLog::LogEdit::Cut, StatusLog::LogEdit::Delete})
    StatusLog::editSelection(&log, edit);
  EXPECT_EQ(QApplication::clipboard()->text(), "before");
  EXPECT_EQ(log.toPlainText(), "10:00:00 first\n10:00:01 second\n");
}

TEST_F(LogEditTest, ContextMenuItemsFollowTheSelection) {
  // The test owns the returned menu and frees it through the pointer.
  std::unique_ptr<QMenu> menu(StatusLog::contextMenuFor(&log, nullptr));
  QStringList captions;
  for (QAction* item : menu->actions()) {
    captions << item->text();
    EXPECT_FALSE(item->isEnabled());
  }
  EXPECT_EQ(captions, QStringList({"Copy", "Cut", "Delete"}));

  select("second");
  menu.reset(StatusLog::contextMenuFor(&log, nullptr));
  for (QAction* item : menu->actions()) EXPECT_TRUE(item->isEnabled());
  menu->actions()[1]->trigger();  // Cut
  EXPECT_EQ(QApplication::clipboard()->text(), "second");
  EXPECT_EQ(log.toPlainText(), "10:00:00 first\n10:00:01 \n");
}

TEST_F(LogEditTest, ShortcutKeysInAnyLetterCase) {
  StatusLog::shortcutKey(&log, "A");
  EXPECT_EQ(log.textCursor().selection().toPlainText(), log.toPlainText());
  StatusLog::shortcutKey(&log, "c");
  EXPECT_EQ(QApplication::clipboard()->text(), "10:00:00 first\n10:00:01 second\n");
  // A letter without a command must leave the selection standing, since the cut that follows
  // relies on it.
  StatusLog::shortcutKey(&log, "q");
  EXPECT_TRUE(StatusLog::hasSelection(&log));
  StatusLog::shortcutKey(&log, "X");
  EXPECT_EQ(log.toPlainText(), "");
  EXPECT_EQ(QApplication::clipboard()->text(), "10:00:00 first\n10:00:01 second\n");
}

}  // namespace
