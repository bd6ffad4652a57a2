// The viewer's window: its place and layout, anchoring, the list's context menu and shortcuts, Escape and Return.
#include <QClipboard>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "FaultTableFixture.h"

namespace {

struct Geometry {
  // The name is the key by which the control is looked up, and it also labels a failed comparison.
  const char* name;
  QRect rect;
};

class FaultTableWindowTest : public FaultTableFixture {
 protected:
  // The main window's rectangle is fixed because the viewer's expected place is worked out from
  // it. The clipboard gets a known text, so that a copy nobody asked for shows up.
  void SetUp() override {
    FaultTableFixture::SetUp();
    window->setContentGeometry(QRect(100, 80, 800, 600));
    QApplication::clipboard()->setText(QStringLiteral("before"));
  }

  // Lists two records without any exchange. AddLine formats whatever faultEntry holds at that
  // moment, so the entry has to be set before each call; the argument is the slot shown at the
  // start of the line.
  void listTwoLines(FaultTableWindow* viewer) {
    viewer->faultEntry = aFaultEntry{.faultCode = 0x00, .year = 24, .month = 3, .day = 15, .occurrences = 3};
    viewer->AddLine(5);
    viewer->faultEntry = aFaultEntry{.faultCode = 0x10};
    viewer->AddLine(4);
  }

  // Right-clicks the list and answers the menu that comes up by choosing the item named choose
  // (as the user would, with the keyboard), or dismisses it; returns each item's text and state.
  QStringList rightClick(TextArea* area, const QString& choose = QString()) {
    QStringList items;
    // Armed before the click, because the open menu holds up the click until it is answered. The
    // callback uses locals by reference, so it has to run before this method returns.
    QTimer::singleShot(50, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      // With no menu up after 50 ms the list stays empty, and the caller's comparison fails.
      if (!menu) return;
      QAction* chosen = nullptr;
      for (QAction* item : menu->actions()) {
        // A plus marks an enabled item and a minus a disabled one, as in "Copy-". The states are
        // taken before the choice acts, so they describe the menu as it came up.
        items << item->text() + (item->isEnabled() ? "+" : "-");
        if (item->text() == choose) chosen = item;
      }
      if (chosen) {
        menu->setActiveAction(chosen);
        QTest::keyClick(menu, Qt::Key_Return);
      } else {
        menu->close();
      }
    });
    QTest::mouseClick(area->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(30, 8));
    return items;
  }

  // Sends the press straight to the widget, with modifiers and text given separately. That lets a
  // test pair Control with either "a" or "A"; no release follows.
  static void key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
  }
};

TEST_F(FaultTableWindowTest, OpensUnderTheMainWindowsTitleWithItsControlsInPlace) {
  FaultTableWindow* viewer = openQuietViewer();
  EXPECT_EQ(viewer->windowTitle(), "Fault Table (Newest Entry at Top)");
  // The viewer is centred across the main window, and its top is 55 below the main window's.
  EXPECT_EQ(viewer->geometry(), QRect(180, 135, 640, 385));  // 100 + 400 - 320, 80 + 55
  EXPECT_TRUE(viewer->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(viewer->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(viewer->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(viewer->minimumSize(), QSize(64, 64));
  EXPECT_EQ(viewer->maximumSize(), QSize(32000, 32000));

  const Geometry opened[] = {
      {"PushButton1", {523, 354, 97, 30}},
      {"ProgressWheel1", {304, 347, 32, 32}},
      {"TextArea1", {20, 14, 600, 329}},
  };
  for (const Geometry& g : opened) EXPECT_EQ(viewer->controls().get<QWidget>(g.name)->geometry(), g.rect) << g.name;
  EXPECT_EQ(viewer->PushButton1()->text(), "Close");
  EXPECT_TRUE(viewer->ProgressWheel1()->isVisible());
  EXPECT_TRUE(viewer->ProgressWheel1()->isSpinning());
  EXPECT_EQ(viewer->Timer1()->period(), 100);

  TextArea* area = viewer->TextArea1();
  EXPECT_TRUE(area->text().isEmpty());
  EXPECT_TRUE(area->isReadOnly());
  // Without wrapping, each record stays on one line however narrow the window gets.
  EXPECT_EQ(area->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_NE(area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_NE(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_TRUE(area->tabChangesFocus());
  EXPECT_EQ(area->focusPolicy(), Qt::ClickFocus);  // never reached by Tab
  EXPECT_NE(area->frameShape(), QFrame::NoFrame);
  // The columns line up: every character as wide as the next. Some systems' stand-in for the
  // asked-for font (Nimbus Mono PS for "Courier New") is monospaced but not flagged so.
  const QFontMetrics metrics(area->font());
  EXPECT_TRUE(area->font().fixedPitch() || QFontInfo(area->font()).fixedPitch() ||
              (metrics.horizontalAdvance(u'i') == metrics.horizontalAdvance(u'M') &&
               metrics.horizontalAdvance(u'.') == metrics.horizontalAdvance(u'W')))
      << QFontInfo(area->font()).family().toStdString();
  EXPECT_EQ(area->font().pixelSize(), 13);
  EXPECT_EQ(area->palette().color(QPalette::Text), QColor(Qt::black));
  EXPECT_EQ(area->palette().color(QPalette::Base), QColor(Qt::white));

  // The window grows by 160 across and 115 down. The button moves by both amounts and keeps its
  // gaps of 20 and 1 to the right and bottom edges. The list takes them as size, from 600 by 329
  // to 760 by 444, and the wheel stays put.
  viewer->resize(800, 500);
  const Geometry grown[] = {
      {"PushButton1", {683, 469, 97, 30}},
      {"ProgressWheel1", {304, 347, 32, 32}},
      {"TextArea1", {20, 14, 760, 444}},
  };
  for (const Geometry& g : grown) EXPECT_EQ(viewer->controls().get<QWidget>(g.name)->geometry(), g.rect) << g.name;
  // A size below the minimum is raised to it in both directions.
  viewer->resize(10, 10);
  EXPECT_EQ(viewer->size(), QSize(64, 64));
}

TEST_F(FaultTableWindowTest, TheContextMenuOffersCopyOnlyForASelectionAndSelectAllAlways) {
  FaultTableWindow* viewer = openQuietViewer();
  TextArea* area = viewer->TextArea1();

  // Select All is offered even for an empty list, where choosing it has no effect.
  EXPECT_EQ(rightClick(area, "Select All"), QStringList({"Copy-", "Select All+"}));
  EXPECT_EQ(area->selLength(), 0);  // nothing to select in an empty list
  EXPECT_EQ(rightClick(area), QStringList({"Copy-", "Select All+"}));

  listTwoLines(viewer);
  // Copy is still disabled here, because the menu came up before Select All made the selection.
  EXPECT_EQ(rightClick(area, "Select All"), QStringList({"Copy-", "Select All+"}));
  EXPECT_EQ(area->selLength(), area->textLength());
  // The right-click itself must not drop the selection, or Copy could never be enabled by the time
  // the menu shows.
  EXPECT_EQ(rightClick(area), QStringList({"Copy+", "Select All+"}));  // dismissed
  EXPECT_EQ(area->selLength(), area->textLength());
  // Neither selecting nor dismissing the menu touches the clipboard.
  EXPECT_EQ(QApplication::clipboard()->text(), "before");

  EXPECT_EQ(rightClick(area, "Copy"), QStringList({"Copy+", "Select All+"}));
  EXPECT_EQ(QApplication::clipboard()->text(), area->text());
  EXPECT_TRUE(QApplication::clipboard()->text().startsWith("  5 24-03-15T00:00:00 00 - ON  3 times"));
}

TEST_F(FaultTableWindowTest, ALeftClickOpensNoMenuAndPlacesTheInsertionPoint) {
  FaultTableWindow* viewer = openQuietViewer();
  TextArea* area = viewer->TextArea1();
  listTwoLines(viewer);
  // Everything is selected first, so that the empty selection afterwards can only come from the
  // click.
  area->selectAll();
  bool menuSeen = false;
  QTimer::singleShot(50, [&] {
    // A menu that does come up is closed at once, so the test fails on its check instead of
    // hanging.
    if (auto* menu = QApplication::activePopupWidget()) {
      menuSeen = true;
      menu->close();
    }
  });
  QTest::mouseClick(area->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 8));
  // Lets the 50 ms callback run while menuSeen still exists, as no menu loop holds up the click
  // this time.
  QTest::qWait(100);
  EXPECT_FALSE(menuSeen);
  EXPECT_EQ(area->selLength(), 0);
}

TEST_F(FaultTableWindowTest, ControlAAndControlCSelectAndCopyInEitherCaseAndOtherKeysChangeNothing) {
  FaultTableWindow* viewer = openQuietViewer();
  TextArea* area = viewer->TextArea1();
  listTwoLines(viewer);
  const QString listed = area->text();

  for (const Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::ControlModifier),
                                           Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)}) {
    SCOPED_TRACE(mods & Qt::ShiftModifier ? "capitals" : "small letters");
    const bool capital = mods & Qt::ShiftModifier;
    // Setting the start also clears the selection left by the round before, so each round has to
    // select anew.
    area->setSelStart(0);
    // Put back each round, or the text copied in the first would satisfy the check in the second.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    key(area, Qt::Key_A, mods, capital ? "A" : "a");
    EXPECT_EQ(area->selLength(), area->textLength());
    key(area, Qt::Key_C, mods, capital ? "C" : "c");
    EXPECT_EQ(QApplication::clipboard()->text(), listed);
  }
  // The handler itself takes the key as a capital too, and always hands it on.
  area->setSelStart(0);
  {
    // The capital comes without Shift here, so the handler is tested on the character alone. The
    // braces end the input scope right after this direct call.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, "A");
    ui::InputScope scope(&press);
    EXPECT_FALSE(viewer->TextArea1_KeyDown(area, "A"));
  }
  EXPECT_EQ(area->selLength(), area->textLength());

  // From an empty selection, a plain A must not select, and typing, Backspace or pasting must not
  // alter the read-only list.
  area->setSelStart(0);
  key(area, Qt::Key_X, Qt::NoModifier, "x");
  key(area, Qt::Key_Backspace, Qt::NoModifier, "\b");
  key(area, Qt::Key_A, Qt::NoModifier, "a");
  key(area, Qt::Key_V, Qt::ControlModifier, "v");
  EXPECT_EQ(area->text(), listed);
  EXPECT_EQ(area->selLength(), 0);
}

TEST_F(FaultTableWindowTest, EscapeClosesAnIdleViewerAndReturnDoesNot) {
  FaultTableWindow* viewer = openQuietViewer();
  viewer->TextArea1()->setFocus();
  // Return goes to the list and then to the window itself, so that neither path reaches the Close
  // button as a default.
  QTest::keyClick(viewer->TextArea1(), Qt::Key_Return);
  QTest::keyClick(viewer, Qt::Key_Return);
  EXPECT_TRUE(viewer->isVisible());
  // Escape is pressed in the list, which has to let it through to the window.
  QTest::keyClick(viewer->TextArea1(), Qt::Key_Escape);
  EXPECT_FALSE(viewer->isVisible());
  flushDeletes();
  EXPECT_EQ(FaultTableWindow::existing(), nullptr);
}

TEST_F(FaultTableWindowTest, EachOpeningIsAFreshViewerAndEachDecodeAFreshRecord) {
  FaultTableWindow* first = openQuietViewer();
  EXPECT_EQ(FaultTableWindow::instance(), first);
  listTwoLines(first);
  // Bytes 16 to 19 are 34 12 00 90, low byte first, which gives 0x90001234.
  first->ParseFaultEntry(QStringLiteral("1000240315140709000000002400000034120090000200000000000000000000"));
  EXPECT_EQ(first->faultEntry.exceptionAddress, 0x90001234u);
  // This record has zeros where the exception address was, so a value left over from the first
  // decode would show. Its frequency bytes 78 37 read as 0x3778 = 14200.
  first->ParseFaultEntry(QStringLiteral("9102240315140709783732000000000000000000000000000000000000000000"));
  EXPECT_EQ(first->faultEntry.exceptionAddress, 0u);
  EXPECT_EQ(first->faultEntry.frequency, 14200);
  first->close();
  // Until the deferred delete has run, the closed viewer still exists and the next opening could
  // not be told from a reuse.
  flushDeletes();

  FaultTableWindow* second = openQuietViewer();
  EXPECT_TRUE(second->TextArea1()->text().isEmpty());
  EXPECT_EQ(second->faultEntry, aFaultEntry{});
  // The close request belongs to one viewer; carried over, it would end the next read early.
  EXPECT_FALSE(second->m_CloseRequest);
}

}  // namespace
