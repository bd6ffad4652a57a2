// The activity log on the main window: the insertion point, its context menu and the Ctrl shortcuts.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "core/Globals.h"
#include "core/StatusLog.h"
#include "app/Window1.h"
#include "ui/FormKit.h"

namespace {

// Drives the main window's activity log with status lines, mouse clicks and hand-made key events,
// then compares its text, its selection and the clipboard. Window1::instance() supplies the
// window, so SetUp empties the log and selects page 1 both on the panel and in Globals. TearDown
// puts both back to 0 and empties the log again.
class ActivityLogTest : public ::testing::Test {
protected:
  void SetUp() override {
    window = Window1::instance();
    window->TabPanel1()->setValue(1);
    Globals::m_TabPanel = 1;
    log = window->StatusField();
    log->setText(QString());
    // A known starting word, so that "first" or "alpha" found later must have come from the test's
    // own cut.
    QApplication::clipboard()->setText("before");
  }
  void TearDown() override {
    window->TabPanel1()->setValue(0);
    Globals::m_TabPanel = 0;
    log->setText(QString());
  }
  void ctrlKey(QWidget* target, Qt::Key key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier, text);
    QApplication::sendEvent(target, &press);
  }
  // Right-clicks the log; returns the enabled state of each item of the menu that came up.
  QList<bool> rightClickMenu(const QString& choose = QString()) {
    QList<bool> enabled;
    // Queued before the click, because a menu running its own event loop keeps mouseClick() from
    // returning; the shot then fires inside that loop.
    QTimer::singleShot(50, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      // With no popup the list stays empty, and the comparison with three states fails.
      if (!menu) return;
      QAction* chosen = nullptr;
      for (QAction* item : menu->actions()) {
        enabled << item->isEnabled();
        if (item->text() == choose) chosen = item;
      }
      // Triggering an action from code does not close its menu, so the close follows separately.
      if (chosen) chosen->trigger();
      menu->close();
    });
    QTest::mouseClick(log->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(20, 10));
    return enabled;
  }

  Window1* window = nullptr;
  TextArea* log = nullptr;
};

TEST_F(ActivityLogTest, StatusLinesLandInTheLogWithTheInsertionPointAtTheEnd) {
  Globals::SetStatusText("Ready", false);
  EXPECT_TRUE(log->text().endsWith(" Ready\n"));
  EXPECT_EQ(log->selStart(), log->textLength());
  EXPECT_EQ(log->selLength(), 0);
}

TEST_F(ActivityLogTest, RightClickShowsCopyCutDeleteEnabledOnlyWithASelection) {
  Globals::SetStatusText("first", false);
  Globals::SetStatusText("second", false);
  EXPECT_EQ(rightClickMenu(), QList<bool>({false, false, false}));
  EXPECT_EQ(log->selLength(), 0);  // the click started no selection

  // The message does not start its line, so its position is searched for.
  const int at = log->text().indexOf("first");
  log->setSelStart(at);
  log->setSelLength(5);
  EXPECT_EQ(rightClickMenu("Cut"), QList<bool>({true, true, true}));
  EXPECT_EQ(QApplication::clipboard()->text(), "first");
  EXPECT_FALSE(log->text().contains("first"));

  Globals::SetStatusText("third", false);  // later lines go after what is left
  EXPECT_TRUE(log->text().endsWith(" third\n"));
}

TEST_F(ActivityLogTest, CtrlShortcutsOnTheFirmwarePageOnly) {
  Globals::SetStatusText("one", false);
  Globals::SetStatusText("two", false);
  const QString all = log->text();

  // Only the global changes while the panel stays on page 1, so this checks that the shortcuts
  // follow Globals::m_TabPanel.
  Globals::m_TabPanel = 2;  // another page: the window ignores the shortcuts
  ctrlKey(window, Qt::Key_A, "a");
  EXPECT_EQ(log->selLength(), 0);

  Globals::m_TabPanel = 1;
  ctrlKey(window, Qt::Key_A, "a");  // selects the whole log even with nothing selected before
  EXPECT_EQ(log->selText(), all);
  ctrlKey(window, Qt::Key_C, "c");
  EXPECT_EQ(QApplication::clipboard()->text(), all);
  ctrlKey(window, Qt::Key_X, "x");
  EXPECT_EQ(log->text(), "");
  EXPECT_EQ(QApplication::clipboard()->text(), all);
}

TEST_F(ActivityLogTest, FocusedLogCutsItsSelectionOnce) {
  Globals::SetStatusText("alpha", false);
  Globals::SetStatusText("beta", false);
  const int at = log->text().indexOf("alpha");
  log->setSelStart(at);
  log->setSelLength(5);
  // Sent to the log and not to the window, as with real focus. One cut leaves "alpha" on the
  // clipboard and "beta" in the log.
  ctrlKey(log, Qt::Key_X, "x");
  EXPECT_EQ(QApplication::clipboard()->text(), "alpha");
  EXPECT_FALSE(log->text().contains("alpha"));
  EXPECT_TRUE(log->text().contains("beta"));
}

}  // namespace
