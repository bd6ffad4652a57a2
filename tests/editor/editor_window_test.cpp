// The editor window itself: its size, title and frame, showing and closing, and the shared instance.
#include <algorithm>

#include <QDialog>
#include <QTest>
#include <QTabBar>
#include <QToolButton>

#include "EditorFixture.h"

namespace {

using editortest::Editor;

TEST_F(Editor, BuildsShowsAndCloses) {
  EXPECT_EQ(editor->size(), QSize(1065, 440));
  EXPECT_EQ(editor->windowTitle(), "QLX3742 Configuration");
  EXPECT_EQ(editor->controls().count(), 210);
  editor->show();
  QApplication::processEvents();
  EXPECT_TRUE(editor->isVisible());
  editor->reject();
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(SharedInstance<EditConfigV3>::existing(), nullptr);
}

// Captions too wide for the panel, from a style sheet given on the command line or a wide system
// face, bring the bar's scroll buttons, and every page stays within the mouse's reach; where the
// captions fit, the bar has no buttons and every tab lies inside it.
TEST(EditorTabBar, EveryPageCanBeChosenByTheMouse) {
  struct Case {
    const char* sheet;
    int letterSpacing;
    bool scrolls;
  };
  const Case cases[] = {
      {"", 0, false},
      {"QPushButton { padding: 2px; }", 0, true},  // any sheet: the tabs keep their designed size
      {"", 6, true},
  };
  const QFont systemFont = QApplication::font();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sheet) + " spacing " + std::to_string(c.letterSpacing));
    QFont font = systemFont;
    font.setLetterSpacing(QFont::AbsoluteSpacing, c.letterSpacing);
    QApplication::setFont(font);
    qApp->setStyleSheet(QString::fromLatin1(c.sheet));
    editortest::closeEditor();
    EditConfigV3* editor = EditConfigV3::instance();
    editor->QueryTimer()->setMode(Timer::ModeOff);
    editor->EditConfigPanelV3()->setEnabled(true);
    editor->show();
    QApplication::processEvents();
    QTabBar* bar = editor->EditConfigPanelV3()->tabBar();
    QToolButton* left = nullptr;
    QToolButton* right = nullptr;
    for (QToolButton* button : bar->findChildren<QToolButton*>()) {
      if (!button->isVisible()) continue;
      (button->arrowType() == Qt::LeftArrow ? left : right) = button;
    }
    EXPECT_EQ(left != nullptr && right != nullptr, c.scrolls);
    // The part of the bar that shows tabs: left of the scroll buttons.
    const int shownRight = std::min({bar->width(), left ? left->x() : bar->width(), right ? right->x() : bar->width()});
    for (int page = 10; page >= 0; --page) {
      SCOPED_TRACE(page);
      for (int clicks = 0; clicks < 30; ++clicks) {
        const QRect tab = bar->tabRect(page);
        if (tab.left() >= 0 && tab.right() < shownRight) break;
        QToolButton* toward = tab.left() < 0 ? left : right;
        ASSERT_NE(toward, nullptr) << "tab cut off without a way to it";
        QTest::mouseClick(toward, Qt::LeftButton);
      }
      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
      EXPECT_EQ(editor->EditConfigPanelV3()->value(), page);
    }
    editortest::closeEditor();
  }
  qApp->setStyleSheet(QString());
  QApplication::setFont(systemFont);
}

}  // namespace
