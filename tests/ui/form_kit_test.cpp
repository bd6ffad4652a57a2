// The form kit on a small dialog of its own: placement and anchoring, the open and close sequences, the event rules, keys and clicks, the text area, arrows, timers, the cooperative thread and the shell.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include "platform/CooperativeJob.h"
#include "ui/FormKit.h"

namespace {

using ui::Event;
using ui::Kind;
using ui::on;

// A dialog built the way every window of the program is: a table, a form, its own handlers.
class KitDialog : public QDialog {
public:
  // The design size given to Form equals the content size set next, so the boxes in records()
  // apply unchanged until a test resizes the window. The controls have to exist before the tab
  // order can be laid over them, hence build() first.
  KitDialog() {
    m_form = new Form(this, this, QSize(300, 200));
    // Returning true from cancelClose refuses the close. The three log texts let a test read off
    // where the window's handlers fall among those of its controls.
    m_form->setWindowHandlers({
        .open = [this] { log << "window open"; },
        .cancelClose = [this](bool) {
          log << "cancel close?";
          return refuseClose;
        },
        .close = [this] { log << "window close"; },
    });
    m_form->setContentSize(QSize(300, 200));
    m_form->build(records(), this);
    m_form->applyTabOrder();
  }

  Form& form() { return *m_form; }
  // Without an index this looks up a single control; an element of an array such as "Radio" needs
  // its index. The result is null when nothing of that name and kind is registered, and the tests
  // dereference it unchecked.
  template <class T>
  T* get(const char* name, int index = ui::kNoIndex) {
    return index == ui::kNoIndex ? m_form->registry().get<T>(name) : m_form->registry().get<T>(name, index);
  }

  // Handlers, named after control and event.
  void Box_Open(GroupBox*) { log << "Box open"; }
  void Inner_Open(Label*) { log << "Inner open"; }
  void Tied_Close(PushButton*) { log << "Tied close"; }
  void Pages_Change(TabPanel* sender) { log << QStringLiteral("Pages %1").arg(sender->value()); }
  void Check_Action(CheckBox* sender) { log << QStringLiteral("Check %1").arg(sender->state()); }
  void Radio_Action(RadioButton* sender) { log << QStringLiteral("Radio %1").arg(sender->index()); }
  void Menu_Change(PopupMenu* sender) { log << QStringLiteral("Menu %1").arg(sender->listIndex()); }
  void Stretch_TextChange(TextField*) { log << "Stretch text"; }
  // A true result consumes the key, so ";" is recorded here but does not reach the field's text.
  // The shortcut state is read during the call and appended together with the key, which keeps the
  // two lists in step, entry by entry.
  bool Stretch_KeyDown(TextField*, const QString& key) {
    keys << key;
    shortcutHeld << ui::menuShortcutKeyDown();
    return key == QLatin1String(";");
  }
  void Area_TextChange(TextArea*) { log << "Area text"; }
  // The click kind is read inside the handler, while the press is being delivered, and kept for
  // the test to compare afterwards.
  bool Area_MouseDown(TextArea*, int, int) {
    contextual << ui::isContextualClick();
    return ui::isContextualClick();
  }
  void Arrows_Up(UpDownArrows*) { log << "Up"; }
  void Arrows_Down(UpDownArrows*) { log << "Down"; }

  // Shared by the handlers in the order they run, so one comparison checks both which events came
  // and their sequence. An event that should not have been raised shows up as an extra entry.
  QStringList log;
  QStringList keys;
  QList<bool> shortcutHeld;
  QList<bool> contextual;
  // Read at the moment of closing, so a test can refuse one close and let the next one through on
  // the same dialog.
  bool refuseClose = false;

protected:
  // The form decides about the event: if cancelClose refuses, QWidget::close() returns false and
  // the dialog stays visible. Without this override the form's close sequence would not be reached
  // from here.
  void closeEvent(QCloseEvent* event) override { m_form->handleClose(event); }

private:
  using D = KitDialog;

  // Boxes are in window coordinates even for nested controls, and a parent stands before the
  // controls it holds. Pages count from 1 here while the tab panel's value counts from 0, so
  // setValue(1) shows the controls with page 2. The Radio pair shares the canvas Lamps and Lamp
  // sits in Alone, which gives the tests two separate radio groups.
  static std::vector<ControlRecord> records() {
    return {
        {.name = "Pages", .kind = Kind::TabPanel, .box = {10, 5, 280, 190}, .text = "One\nTwo",
         .anchors = ui::kAllEdges, .events = {on(Event::Change, &D::Pages_Change)}},
        {.name = "Box", .kind = Kind::GroupBox, .parent = "Pages", .page = 1, .box = {20, 40, 150, 100},
         .text = "Box", .anchors = ui::kLeftRight, .events = {on(Event::Open, &D::Box_Open)}},
        {.name = "Inner", .kind = Kind::Label, .parent = "Box", .box = {30, 60, 100, 20}, .text = "Inner",
         .events = {on(Event::Open, &D::Inner_Open)}},
        {.name = "Stretch", .kind = Kind::TextField, .parent = "Box", .box = {30, 90, 130, 22},
         .anchors = ui::kLeftRight,
         .events = {on(Event::TextChange, &D::Stretch_TextChange), on(Event::KeyDown, &D::Stretch_KeyDown)}},
        {.name = "Tied", .kind = Kind::PushButton, .parent = "Pages", .page = 1, .box = {200, 150, 60, 20},
         .text = "Tied", .anchors = ui::AnchorRight | ui::AnchorBottom, .events = {on(Event::Close, &D::Tied_Close)}},
        {.name = "Check", .kind = Kind::CheckBox, .parent = "Pages", .page = 1, .box = {180, 40, 80, 20},
         .text = "Check", .events = {on(Event::Action, &D::Check_Action)}},
        {.name = "Lamps", .kind = Kind::Canvas, .parent = "Pages", .page = 1, .box = {180, 70, 90, 70},
         .transparent = true},
        {.name = "Radio", .kind = Kind::RadioButton, .index = 0, .parent = "Lamps", .box = {185, 72, 60, 20},
         .text = "A", .events = {on(Event::Action, &D::Radio_Action)}},
        {.name = "Radio", .kind = Kind::RadioButton, .index = 1, .parent = "Lamps", .box = {185, 94, 60, 20},
         .text = "B", .events = {on(Event::Action, &D::Radio_Action)}},
        {.name = "Alone", .kind = Kind::Canvas, .parent = "Pages", .page = 1, .box = {180, 145, 20, 20},
         .transparent = true},
        {.name = "Lamp", .kind = Kind::RadioButton, .parent = "Alone", .box = {180, 145, 20, 20}},
        {.name = "Free", .kind = Kind::Label, .parent = "Pages", .page = 2, .box = {20, 40, 60, 20}, .text = "Free"},
        {.name = "Area", .kind = Kind::TextArea, .parent = "Pages", .page = 2, .box = {20, 70, 200, 80},
         .readOnly = true, .horizontalScrollBar = true, .verticalScrollBar = true,
         .events = {on(Event::TextChange, &D::Area_TextChange), on(Event::MouseDown, &D::Area_MouseDown)}},
        {.name = "Menu", .kind = Kind::PopupMenu, .parent = "Pages", .page = 2, .box = {100, 40, 80, 20},
         .value = -1, .events = {on(Event::Change, &D::Menu_Change)}},
        {.name = "Arrows", .kind = Kind::UpDownArrows, .parent = "Pages", .page = 2, .box = {230, 70, 13, 23},
         .events = {on(Event::Up, &D::Arrows_Up), on(Event::Down, &D::Arrows_Down)}},
    };
  }

  Form* m_form;
};

// Builds a new dialog for each test, so sizes, values and logs changed by one test do not carry
// over to the next.
class FormKit : public ::testing::Test {
protected:
  // Showing the dialog and letting events run settles its layout first; the log is then cleared so
  // that a test sees just what it causes itself. The form's open sequence is not run here: the
  // test for it calls open() and still finds the complete sequence.
  void SetUp() override {
    dialog = std::make_unique<KitDialog>();
    dialog->show();
    QApplication::processEvents();
    dialog->log.clear();
  }
  std::unique_ptr<KitDialog> dialog;
};

// Takes the place from the real widget through Qt's own mapping, not from bounds(), so the two can
// be checked against each other.
QRect inWindow(Control* control, QWidget* window) {
  return QRect(control->widget()->mapTo(window, QPoint(0, 0)), control->widget()->size());
}

// Inner is a child of Box, so its widget position is relative: 30 - 20 = 10 and 60 - 40 = 20. Code
// outside the kit that moves the widget directly must allow for this difference, while bounds()
// and setTop() work in window coordinates.
TEST_F(FormKit, ControlsSitAtWindowCoordinatesWhateverTheirContainer) {
  auto* inner = dialog->get<Label>("Inner");
  EXPECT_EQ(inner->bounds(), QRect(30, 60, 100, 20));
  EXPECT_EQ(inWindow(inner, dialog.get()), QRect(30, 60, 100, 20));
  EXPECT_EQ(inner->widget()->pos(), QPoint(10, 20)) << "inside the group box at 20, 40";
  EXPECT_EQ(inWindow(dialog->get<Label>("Free"), dialog.get()), QRect(20, 40, 60, 20)) << "on a hidden page";

  inner->setTop(70);
  EXPECT_EQ(inWindow(inner, dialog.get()), QRect(30, 70, 100, 20));
  // Moving a container carries what it holds.
  dialog->get<GroupBox>("Box")->setLeft(30);
  // Box went from left 20 to 30, so Inner shifts by the same 10 from 30 to 40 and keeps the top of
  // 70 it was given before.
  EXPECT_EQ(inner->bounds(), QRect(40, 70, 100, 20));
}

// The window grows by 100 by 60. Controls tied left and right gain 100 in width, Pages also gains
// 60 in height, Tied moves by both amounts without changing size, and Inner and Free, which have
// no anchors in the table, stay put.
TEST_F(FormKit, AnchoredControlsKeepTheirDistanceToTheEdgesTheyAreTiedTo) {
  dialog->form().setContentSize(QSize(400, 260));
  EXPECT_EQ(dialog->size(), QSize(400, 260));
  EXPECT_EQ(dialog->get<TabPanel>("Pages")->bounds(), QRect(10, 5, 380, 250));
  EXPECT_EQ(dialog->get<GroupBox>("Box")->bounds(), QRect(20, 40, 250, 100));
  EXPECT_EQ(dialog->get<TextField>("Stretch")->bounds(), QRect(30, 90, 230, 22));
  EXPECT_EQ(dialog->get<Label>("Inner")->bounds(), QRect(30, 60, 100, 20));
  EXPECT_EQ(dialog->get<PushButton>("Tied")->bounds(), QRect(300, 210, 60, 20));
  EXPECT_EQ(dialog->get<Label>("Free")->bounds(), QRect(20, 40, 60, 20));

  // Placed by code, a control follows the edges from its new place on.
  dialog->get<PushButton>("Tied")->setTop(100);
  // At height 260, top 100 leaves 260 - 100 - 20 = 140 below the button. That distance is what is
  // now kept: height 300 gives top 300 - 20 - 140 = 140, and height 200 gives top 40. Going back
  // to the first size therefore does not restore the table's top of 150.
  dialog->form().setContentSize(QSize(400, 300));
  EXPECT_EQ(dialog->get<PushButton>("Tied")->bounds(), QRect(300, 140, 60, 20));
  dialog->form().setContentSize(QSize(300, 200));
  EXPECT_EQ(dialog->get<PushButton>("Tied")->bounds(), QRect(200, 40, 60, 20));
  EXPECT_EQ(dialog->get<TextField>("Stretch")->bounds(), QRect(30, 90, 130, 22));
}

// The second open() must add nothing. Box comes before Inner as in the table, and the window's
// handler runs after them, when the controls have already been opened.
TEST_F(FormKit, OpenRunsTheControlsThenTheWindowOnce) {
  dialog->form().open();
  dialog->form().open();
  EXPECT_EQ(dialog->log, QStringList({"Box open", "Inner open", "window open"}));
}

// The question comes before any control's Close handler, so a refused close leaves the controls
// untouched and the same dialog can be closed later with the full sequence.
TEST_F(FormKit, CloseRunsTheControlsBeforeTheWindowUnlessRefused) {
  dialog->refuseClose = true;
  EXPECT_FALSE(dialog->close());
  EXPECT_EQ(dialog->log, QStringList({"cancel close?"}));
  EXPECT_TRUE(dialog->isVisible());

  dialog->log.clear();
  dialog->refuseClose = false;
  EXPECT_TRUE(dialog->close());
  EXPECT_EQ(dialog->log, QStringList({"cancel close?", "Tied close", "window close"}));
}

// Repeating a value must stay silent, which keeps handlers that set values themselves from being
// set off again without a change. The repeated calls for the box, the field and the tab panel
// therefore leave no entry in the log.
TEST_F(FormKit, ValuesSetByCodeRaiseTheirEventOnlyWhenTheyChange) {
  auto* check = dialog->get<CheckBox>("Check");
  check->setValue(true);
  check->setValue(true);
  check->setValue(false);
  auto* field = dialog->get<TextField>("Stretch");
  field->setText("a");
  field->setText("a");
  auto* pages = dialog->get<TabPanel>("Pages");
  pages->setValue(1);
  pages->setValue(1);
  pages->setValue(0);
  EXPECT_EQ(dialog->log, QStringList({"Check 1", "Check 0", "Stretch text", "Pages 1", "Pages 0"}));
}

// Selecting b turns a off, and the log shows no event for a. Exclusive buttons in Qt normally
// refuse to have the checked one switched off, so setValue(false) has to work around that, again
// without raising Action. Lamp has no handler, so the log says nothing about it.
TEST_F(FormKit, RadioButtonsRaiseActionOnlyWhenSelectedAndCodeCanTurnThemOff) {
  auto* a = dialog->get<RadioButton>("Radio", 0);
  auto* b = dialog->get<RadioButton>("Radio", 1);
  auto* alone = dialog->get<RadioButton>("Lamp");
  a->setValue(true);
  b->setValue(true);
  EXPECT_FALSE(a->value()) << "one group per container";
  alone->setValue(true);
  EXPECT_TRUE(b->value()) << "a canvas of its own is a group of its own";
  b->setValue(false);
  alone->setValue(false);
  EXPECT_FALSE(b->value());
  EXPECT_FALSE(alone->value());
  EXPECT_EQ(dialog->log, QStringList({"Radio 0", "Radio 1"}));
}

// A plain tri-state QCheckBox goes from unchecked to partially checked on a click; here the click
// must go straight to checked. The logged numbers are the kit's own: 2 is mixed and 1 is checked,
// the reverse of Qt::CheckState, so the two must not be mixed up.
TEST_F(FormKit, AUserClickOnATriStateBoxNeverGivesMixed) {
  auto* check = dialog->get<CheckBox>("Check");
  check->setState(CheckBox::Indeterminate);
  QTest::mouseClick(check, Qt::LeftButton);
  EXPECT_EQ(check->state(), CheckBox::Checked);
  QTest::mouseClick(check, Qt::LeftButton);
  EXPECT_EQ(check->state(), CheckBox::Unchecked);
  QTest::mouseClick(check, Qt::LeftButton);
  EXPECT_EQ(check->state(), CheckBox::Checked);
  EXPECT_EQ(dialog->log, QStringList({"Check 2", "Check 1", "Check 0", "Check 1"}));
}

// A plain QComboBox selects the first row added to an empty list; this menu has to stay at -1
// until a row is chosen. Emptying it returns to -1 without a Change event, so the one entry comes
// from the first setListIndex(1).
TEST_F(FormKit, FillingAPopupMenuSelectsNothing) {
  auto* menu = dialog->get<PopupMenu>("Menu");
  menu->addRow("/dev/ttyS0", QStringLiteral("tag0"));
  menu->addRow("/dev/ttyUSB0");
  EXPECT_EQ(menu->listIndex(), -1);
  menu->setListIndex(1);
  menu->setListIndex(1);
  EXPECT_EQ(menu->text(), "/dev/ttyUSB0");
  EXPECT_EQ(menu->rowTag(0).toString(), "tag0");
  menu->deleteAllRows();
  EXPECT_EQ(menu->listIndex(), -1);
  EXPECT_EQ(dialog->log, QStringList({"Menu 1"}));
}

// Keys are sent to the field itself, so the ones after Tab still arrive there whatever Tab does to
// the focus. Return gives "\r", the keypad's Enter gives character 3, and Ctrl+C gives the plain
// letter "c" with the shortcut flag set, not a control character.
TEST_F(FormKit, KeyDownSeesEveryKeyFirstAndMayConsumeIt) {
  auto* field = dialog->get<TextField>("Stretch");
  field->setFocus();
  QTest::keyClicks(field, "ab;");
  QTest::keyClick(field, Qt::Key_Tab);
  QTest::keyClick(field, Qt::Key_Return);
  QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
  QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(field->text(), "ab") << "the consumed \";\" is not typed";
  EXPECT_EQ(dialog->keys, QStringList({"a", "b", ";", "\t", "\r", QString(QChar(3)), "c"}));
  EXPECT_EQ(dialog->shortcutHeld, QList<bool>({false, false, false, false, false, false, true}));
}

TEST_F(FormKit, MouseDownTellsAContextualClick) {
  // Area lies on the second page, which is hidden at the start, so that page is brought up before
  // the clicks. The clicks go to the viewport because that is the widget which receives the mouse
  // in a Qt scroll area.
  dialog->get<TabPanel>("Pages")->setValue(1);
  auto* area = dialog->get<TextArea>("Area");
  QTest::mouseClick(area->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseClick(area->viewport(), Qt::RightButton, {}, QPoint(5, 5));
  EXPECT_EQ(dialog->contextual, QList<bool>({false, true}));
}

// QTextCursor::charFormat() describes the character before the cursor, so reading the character at
// a position means standing one past it. In "^an;abc", position 4 is the first black letter and
// the cursor goes to 5.
QColor colorAt(TextArea* area, int position) {
  QTextCursor cursor(area->document());
  cursor.setPosition(position + 1);
  return cursor.charFormat().foreground().color();
}

TEST_F(FormKit, TextAreaColoursNewTextAndRaisesTextChangeOnlyForText) {
  auto* area = dialog->get<TextArea>("Area");
  // With nothing selected, the colour applies to text added from now on; with a selection, as
  // further down, it recolours what is selected.
  area->setSelTextColor(QColor(0x00, 0x88, 0x00));
  area->appendText("^an;");
  area->setSelTextColor(Qt::black);
  area->appendText("abc");
  EXPECT_EQ(area->text(), "^an;abc");
  EXPECT_EQ(colorAt(area, 0), QColor(0x00, 0x88, 0x00));
  EXPECT_EQ(colorAt(area, 4), QColor(Qt::black));

  // Colouring a stretch is no text change.
  area->setSelStart(0);
  area->setSelLength(4);
  area->setSelTextColor(Qt::red);
  EXPECT_EQ(colorAt(area, 1), QColor(Qt::red));
  // The string equals the text already there, so no TextChange is raised although the colours had
  // been changed. The two log entries belong to the two appendText() calls.
  area->setText("^an;abc");
  EXPECT_EQ(dialog->log, QStringList({"Area text", "Area text"}));
}

// Appending has to leave a reader's caret alone unless it stands at the very end, where it follows
// the new text. The replacement starts at 1 and is three characters long, so the caret lands on 1
// + 3 = 4.
TEST_F(FormKit, TextAreaEditsAtItsSelectionAndKeepsTheCaretRule) {
  auto* area = dialog->get<TextArea>("Area");
  area->setText("one\ntwo");
  area->setSelStart(area->textLength());
  area->appendText("\nthree");
  EXPECT_EQ(area->selStart(), area->textLength()) << "a caret at the end stays at the end";
  area->setSelStart(1);
  area->appendText("!");
  EXPECT_EQ(area->selStart(), 1) << "a caret elsewhere stays where it is";

  area->setSelLength(2);
  EXPECT_EQ(area->selText(), "ne");
  area->setSelText("NE?");
  EXPECT_EQ(area->text(), "oNE?\ntwo\nthree!");
  EXPECT_EQ(area->selStart(), 4) << "the caret follows the replacement";
  area->insertText(0, ">");
  EXPECT_EQ(area->text(), ">oNE?\ntwo\nthree!");
  EXPECT_EQ(area->lineNumAtCharPos(0), 0);
  // Line numbers count from 0. In ">oNE?\ntwo" the first line break is character 5, so character 7
  // is the "w" of the second line.
  EXPECT_EQ(area->lineNumAtCharPos(7), 1);
  EXPECT_EQ(area->lineNumAtCharPos(area->textLength()), 2);

  // Read-only for typing, yet the selection can be deleted.
  area->setSelStart(0);
  // Six characters cover ">oNE?" and its line break, so the first line goes away entirely. The
  // area is read-only in the table, which holds back typing but not deleteSelection().
  area->setSelLength(6);
  area->deleteSelection();
  EXPECT_EQ(area->text(), "two\nthree!");
}

TEST_F(FormKit, TextAreaScrollsToALine) {
  dialog->get<TabPanel>("Pages")->setValue(1);
  auto* area = dialog->get<TextArea>("Area");
  QStringList lines;
  for (int i = 0; i < 100; ++i) lines << QString::number(i);
  area->setText(lines.join('\n'));
  QApplication::processEvents();
  area->setScrollPosition(40);
  EXPECT_EQ(area->scrollPosition(), 40);
  EXPECT_EQ(area->cursorForPosition(QPoint(2, 2)).blockNumber(), 40) << "line 40 is the top one shown";
}

TEST_F(FormKit, ArrowsRaiseUpOrDownAndRepeatWhileHeld) {
  dialog->get<TabPanel>("Pages")->setValue(1);
  // Switching the page logs "Pages 1", which would otherwise stand in front of the arrow events
  // compared below.
  dialog->log.clear();
  auto* arrows = dialog->get<UpDownArrows>("Arrows");
  // The control is 23 pixels high, so y = 3 falls in the upper half and y = 20 in the lower one.
  QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(6, 3));
  QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(6, 20));
  EXPECT_EQ(dialog->log, QStringList({"Up", "Down"}));

  dialog->log.clear();
  QTest::mousePress(arrows, Qt::LeftButton, {}, QPoint(6, 3));
  // Long enough for the first delay and two repeats, with 50 ms to spare. Timers may be delivered
  // late, so the count is checked against a lower bound and not an exact number.
  QTest::qWait(UpDownArrows::kRepeatDelayMs + 2 * UpDownArrows::kRepeatIntervalMs + 50);
  QTest::mouseRelease(arrows, Qt::LeftButton, {}, QPoint(6, 3));
  const qsizetype held = dialog->log.size();
  EXPECT_GE(held, 3);
  QTest::qWait(2 * UpDownArrows::kRepeatIntervalMs);
  EXPECT_EQ(dialog->log.size(), held) << "no repeat after the release";
}

// The size found must be the largest that fits: the caption fits at that size and overflows at one
// pixel more. It must also lie above kSmallestTextSize, or the lower limit and not the width might
// have ended the search.
TEST_F(FormKit, CaptionsThatDoNotFitAreDrawnSmallerByTheLeastThatFits) {
  auto* label = dialog->get<Label>("Inner");
  label->setTextSize(13);
  label->setText("Rather long caption");
  const int shrunk = label->font().pixelSize();
  EXPECT_LT(shrunk, 13);
  EXPECT_GT(shrunk, ui::kSmallestTextSize);
  EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->QWidget::width());
  QFont larger = label->font();
  larger.setPixelSize(shrunk + 1);
  EXPECT_GT(QFontMetrics(larger).horizontalAdvance(label->text()), label->QWidget::width());
  label->setText("Short");
  // textSize() keeps the size that was asked for, while the font carries the one in use. A shorter
  // caption can therefore grow back to 13 after it had been shrunk.
  EXPECT_EQ(label->font().pixelSize(), 13);
  EXPECT_EQ(label->textSize(), 13);
}

// The shared size is set by the element that needs the smallest one, so changing one caption can
// change the font of its siblings. Once "Rather long" is gone, no element needs less than 13 and
// both return to it.
TEST_F(FormKit, TheElementsOfAnArrayShareTheSizeTheirLongestCaptionNeeds) {
  auto* a = dialog->get<RadioButton>("Radio", 0);
  auto* b = dialog->get<RadioButton>("Radio", 1);
  b->setText("Rather long");
  const int shrunk = b->font().pixelSize();
  EXPECT_LT(shrunk, 13);
  EXPECT_EQ(a->font().pixelSize(), shrunk) << "A fits at 13 but keeps its sibling's size";
  a->setText("A");  // a caption of its own that fits changes nothing
  EXPECT_EQ(a->font().pixelSize(), shrunk);
  b->setText("B");
  EXPECT_EQ(a->font().pixelSize(), 13);
  EXPECT_EQ(b->font().pixelSize(), 13);
}

// A window of its own, built from the test's table: the arrays are fitted as the table is built.
class TableWindow {
public:
  // The window is not shown: font sizes are read straight from the controls after build(). The
  // records need no handlers, so a plain QWidget serves as the second argument of build().
  explicit TableWindow(const std::vector<ControlRecord>& records) {
    m_form = new Form(&m_window, &m_window, QSize(300, 200));
    m_form->setContentSize(QSize(300, 200));
    m_form->build(records, &m_window);
  }
  Form& form() { return *m_form; }
  // Gives null when the name is not registered or the object is not a Control. sizeOf() uses the
  // result unchecked, so the names passed to it must be in the table.
  Control* control(const char* name, int index = ui::kNoIndex) {
    QObject* found = index == ui::kNoIndex ? m_form->registry().find(name) : m_form->registry().find(name, index);
    return dynamic_cast<Control*>(found);
  }
  int sizeOf(const char* name, int index = ui::kNoIndex) { return control(name, index)->widget()->font().pixelSize(); }

private:
  QWidget m_window;
  Form* m_form;
};

TEST(FormKitArrays, AnArrayIsFittedToItsLongestCaptionWhereverItStandsInTheTable) {
  auto key = [](int index, int top, const char* text) {
    return ControlRecord{.name = "Key", .kind = Kind::Label, .index = index, .box = {10, top, 60, 20}, .text = text};
  };
  // What the long caption needs alone in that box.
  const ControlRecord alone{.name = "Alone", .kind = Kind::Label, .box = {100, 10, 60, 20}, .text = "Rather long"};
  struct Case {
    const char* order;
    std::vector<ControlRecord> records;
  };
  const Case cases[] = {
      {"long caption first", {key(0, 10, "Rather long"), key(1, 40, "A"), key(2, 70, "B"), alone}},
      {"long caption last", {key(0, 10, "A"), key(1, 40, "B"), key(2, 70, "Rather long"), alone}},
      {"others between", {key(0, 10, "A"), alone, key(1, 40, "Rather long"), key(2, 70, "B")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    TableWindow window(c.records);
    const int needed = window.sizeOf("Alone");
    // If the caption fitted at 13 there would be nothing to share and the comparison below would
    // pass without proving anything.
    ASSERT_LT(needed, 13);
    for (int index = 0; index < 3; ++index) EXPECT_EQ(window.sizeOf("Key", index), needed) << "Key(" << index << ")";
  }
}

TEST(FormKitArrays, AControlPlacedAtTheSizeItWasMadeWithStillGetsItsFont) {
  // Giving a widget the size it already has brings no resize event, so the font must not depend on
  // one arriving. The test covers a single control and an array element, both asking for 20.
  const QSize made = TextField().size();
  TableWindow window({
      {.name = "Single", .kind = Kind::TextField, .box = {0, 0, made.width(), made.height()}, .textSize = 20},
      {.name = "Element", .kind = Kind::TextField, .index = 0, .box = {0, 0, made.width(), made.height()},
       .textSize = 20},
  });
  EXPECT_EQ(window.sizeOf("Single"), 20);
  EXPECT_EQ(window.sizeOf("Element", 0), 20);
}

// At 600 wide both labels are 360 pixels wide and the long caption fits at 13; back at 300 the
// shared smaller size must return. Both directions matter, as a size that could only shrink would
// pass half of the test.
TEST(FormKitArrays, AnArrayIsFittedAgainWhenAnElementChangesSizeNotWhenItMoves) {
  TableWindow window({
      {.name = "Key", .kind = Kind::Label, .index = 0, .box = {10, 10, 60, 20}, .text = "A", .anchors = ui::kLeftRight},
      {.name = "Key", .kind = Kind::Label, .index = 1, .box = {10, 40, 60, 20}, .text = "Rather long",
       .anchors = ui::kLeftRight},
  });
  const int shrunk = window.sizeOf("Key", 1);
  ASSERT_LT(shrunk, 13);
  ASSERT_EQ(window.sizeOf("Key", 0), shrunk);

  window.form().setContentSize(QSize(600, 200));  // both stretch by 300
  EXPECT_EQ(window.sizeOf("Key", 0), 13);
  EXPECT_EQ(window.sizeOf("Key", 1), 13);
  window.form().setContentSize(QSize(300, 200));
  EXPECT_EQ(window.sizeOf("Key", 0), shrunk);
  EXPECT_EQ(window.sizeOf("Key", 1), shrunk);

  window.control("Key", 1)->setLeft(20);
  EXPECT_EQ(window.sizeOf("Key", 0), shrunk) << "a move changes nothing";
  // Widening the element with the long caption is enough for both, since "A" fits at 13 in its 60
  // pixels.
  window.control("Key", 1)->setWidth(300);
  EXPECT_EQ(window.sizeOf("Key", 0), 13);
  EXPECT_EQ(window.sizeOf("Key", 1), 13);
  static_cast<Label*>(window.control("Key", 0))->setText("Rather long");  // in its own 60 pixels
  // The long caption in element 0 has just 60 pixels, so it sets the size for element 1 too,
  // although that one is 300 wide by now.
  EXPECT_EQ(window.sizeOf("Key", 0), shrunk);
  EXPECT_EQ(window.sizeOf("Key", 1), shrunk);
}

TEST(FormKitArrays, AnElementGivenItsRecordOutsideTheTableSharesItsArraysSize) {
  TableWindow window({
      {.name = "Key", .kind = Kind::Label, .index = 0, .box = {10, 10, 60, 20}, .text = "Rather long"},
  });
  const int shrunk = window.sizeOf("Key", 0);
  ASSERT_LT(shrunk, 13);
  auto* copy = new Label;  // made by code, as a prototype is; the window it joins deletes it
  // Index 1 makes the label join the existing array "Key". Its own "A" would fit at 13, so the
  // smaller font can come only from its sibling.
  window.form().applyRecord(
      copy, {.name = "Key", .kind = Kind::Label, .index = 1, .box = {10, 40, 60, 20}, .text = "A"});
  EXPECT_EQ(copy->font().pixelSize(), shrunk);
}

// A lookup by the wrong kind gives null, as with Tied, which is a PushButton, and so does an array
// name without an index. The two labels counted are Inner and Free; the first and last entries
// match the ends of the table.
TEST_F(FormKit, RegistryFindsControlsByNameAndIndexInBuildingOrder) {
  const ControlRegistry& registry = dialog->form().registry();
  EXPECT_EQ(registry.find("Radio"), nullptr) << "array elements are reached with their index";
  EXPECT_EQ(registry.get<RadioButton>("Radio", 1)->text(), "B");
  EXPECT_EQ(registry.get<Label>("Nothing"), nullptr);
  EXPECT_EQ(registry.get<Label>("Tied"), nullptr) << "a control is returned only as its kind";
  EXPECT_EQ(registry.all<Label>().size(), 2);
  EXPECT_EQ(registry.entries().front().name, "Pages");
  EXPECT_EQ(registry.entries().back().name, "Arrows");
}

// In single mode the timer is already off when Action is raised, as the mode read inside the
// handler shows. The waits span many 5 ms periods, so a second shot would be noticed, while
// repeats are checked against a low bound because timers may run late.
TEST(FormKitTimer, SingleFiresOnceAndSwitchesOffMultipleRepeatsOffStops) {
  Timer timer;
  int fired = 0;
  int modeSeen = -1;
  QObject::connect(&timer, &Timer::Action, [&] {
    ++fired;
    modeSeen = timer.mode();
  });
  timer.setPeriod(5);
  timer.setMode(Timer::ModeSingle);
  QTest::qWait(60);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(modeSeen, Timer::ModeOff);

  fired = 0;
  timer.setMode(Timer::ModeMultiple);
  QTest::qWait(60);
  EXPECT_GE(fired, 3);
  timer.setMode(Timer::ModeOff);
  const int atStop = fired;
  QTest::qWait(30);
  EXPECT_EQ(fired, atStop);
}

// The cooperative job and the kit's thread built on it: one run per start, from the event loop.
TEST(FormKitThread, RunsOncePerStartFromTheEventLoop) {
  // Job and thread have differently named signals, so each is wrapped in the same set of functions
  // and goes through the same checks.
  struct Runner {
    const char* name;
    std::function<void(QObject*, std::function<void()>)> connectRun;
    std::function<void()> start;
    std::function<bool()> isRunning;
  };
  CooperativeJob job;
  Thread thread;
  const Runner runners[] = {
      {"cooperative job", [&](QObject* ctx, std::function<void()> f) { QObject::connect(&job, &CooperativeJob::run, ctx, f); },
       [&] { job.start(); }, [&] { return job.isRunning(); }},
      {"the kit's thread", [&](QObject* ctx, std::function<void()> f) { QObject::connect(&thread, &Thread::Run, ctx, f); },
       [&] { thread.start(); }, [&] { return thread.isRunning(); }},
  };
  for (const Runner& r : runners) {
    SCOPED_TRACE(r.name);
    // Local to one round, so the connection ends with it and the handler cannot outlive the
    // variables it captures by reference.
    QObject context;
    int runs = 0;
    bool runningInside = false;
    r.connectRun(&context, [&] {
      ++runs;
      runningInside = r.isRunning();
    });
    EXPECT_FALSE(r.isRunning());
    r.start();
    r.start();  // already scheduled: ignored
    EXPECT_TRUE(r.isRunning()) << "running from start() on, before the run is delivered";
    EXPECT_EQ(runs, 0) << "the run comes from the event loop, not from start()";

    QTest::qWait(20);
    EXPECT_EQ(runs, 1);
    // The run still counts as running while its handler executes and has ended once it returns,
    // after which start() schedules a new one.
    EXPECT_TRUE(runningInside);
    EXPECT_FALSE(r.isRunning());

    r.start();
    QTest::qWait(20);
    EXPECT_EQ(runs, 2);
  }
}

// The arguments reach the program without a shell in between: ";" separates nothing and $HOME is
// not expanded, so echo prints both as given, joined by a space. errorCode() is the program's exit
// status, or -1 when the program could not be started at all.
TEST(FormKitShell, RunsAProgramWithItsArgumentsTakenLiterally) {
  const QString echo = QStandardPaths::findExecutable("echo");
  ASSERT_FALSE(echo.isEmpty());
  Shell shell;
  shell.execute(echo, {"a; rm -rf x", "$HOME"});
  EXPECT_EQ(shell.result(), "a; rm -rf x $HOME\n");
  EXPECT_EQ(shell.errorCode(), 0);
  shell.execute(QStandardPaths::findExecutable("false"), {});
  EXPECT_EQ(shell.errorCode(), 1);
  shell.execute("/nonexistent/program", {});
  EXPECT_EQ(shell.errorCode(), -1);
}

// In this mode execute() returns while the program is still running. Output may arrive in several
// pieces, so each DataAvailable adds what readAll() returns. The handlers are connected before the
// start so that no signal is missed.
TEST(FormKitShell, InTheBackgroundReportsOutputAndCompletion) {
  Shell shell;
  shell.setMode(Shell::ModeAsynchronous);
  QString output;
  bool completed = false;
  QObject::connect(&shell, &Shell::DataAvailable, [&] { output += shell.readAll(); });
  QObject::connect(&shell, &Shell::Completed, [&] { completed = true; });
  shell.execute(QStandardPaths::findExecutable("echo"), {"hello"});
  EXPECT_TRUE(shell.isRunning());
  QElapsedTimer clock;
  // Both signals depend on the event loop, which qWait() keeps turning. The limit of 5000 ms makes
  // a missing Completed end as a failed check and not as a test that hangs.
  clock.start();
  while (!completed && clock.elapsed() < 5000) QTest::qWait(10);
  EXPECT_TRUE(completed);
  EXPECT_EQ(output, "hello\n");
  EXPECT_EQ(shell.errorCode(), 0);
}

}  // namespace
