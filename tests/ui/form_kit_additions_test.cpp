// The kit's list box, input masks by meaning, text area length limit and cancel button, each on a small dialog of its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <memory>

#include "ui/FormKit.h"

namespace {

using ui::Event;
using ui::Kind;
using ui::on;

class KitDialog : public QDialog {
public:
  KitDialog() {
    m_form = new Form(this, this, QSize(400, 300));
    m_form->setContentSize(QSize(400, 300));
    m_form->build(records(), this);
    m_form->applyTabOrder();
  }
  template <class T>
  T* get(const char* name) {
    return m_form->registry().get<T>(QString::fromLatin1(name));
  }
  void Cancel_Action(PushButton*) { ++cancelPresses; }
  void Other_Action(PushButton*) { ++otherPresses; }
  int cancelPresses = 0;
  int otherPresses = 0;

private:
  std::vector<ControlRecord> records() {
    return {
        // Four columns, widths for three: the last takes the rest; two rows of 20 leave 21 for the heading.
        {.name = "List", .kind = Kind::ListBox, .box = {10, 10, 200, 61}, .text = "A\tB\tC\tD\nr0\t\t\t\nr1\tx\t\ty",
         .tabStop = false, .border = false,
         .properties = {{"ColumnCount", 4}, {"ColumnWidths", "40,50,30"}, {"DefaultRowHeight", 20},
                        {"HasHeading", true}, {"GridLines", true}}},
        {.name = "Letter", .kind = Kind::TextField, .box = {10, 100, 40, 22}, .maxLength = 1, .mask = ">A"},
        {.name = "Digits", .kind = Kind::TextField, .box = {60, 100, 40, 22}, .text = "0", .maxLength = 2, .mask = "##"},
        {.name = "Area", .kind = Kind::TextArea, .box = {10, 130, 200, 60}, .multiline = true, .maxLength = 5},
        {.name = "Other", .kind = Kind::PushButton, .box = {220, 260, 80, 20}, .text = "Other",
         .events = {on(Event::Action, &KitDialog::Other_Action)}},
        {.name = "Cancel", .kind = Kind::PushButton, .box = {310, 260, 80, 20}, .text = "Cancel", .enabled = false,
         .cancel = true, .events = {on(Event::Action, &KitDialog::Cancel_Action)}},
    };
  }
  Form* m_form;
};

void typeInto(QWidget* w, const QString& keys) {
  for (QChar c : keys) QTest::keyClicks(w, QString(c));
}

TEST(KitListBox, ColumnsHeadingCellsAndAlignment) {
  KitDialog dialog;
  ListBox* list = dialog.get<ListBox>("List");
  ASSERT_NE(list, nullptr);
  dialog.show();
  QApplication::processEvents();
  EXPECT_EQ(list->columnCount(), 4);
  EXPECT_EQ(list->listCount(), 2) << "the first line is the heading";
  EXPECT_EQ(list->heading(0), "A");
  EXPECT_EQ(list->heading(3), "D");
  EXPECT_EQ(list->columnWidth(0), 40);
  EXPECT_EQ(list->columnWidth(1), 50);
  EXPECT_EQ(list->columnWidth(2), 30);
  EXPECT_EQ(list->columnWidth(3), 80) << "the last column takes what the others leave";
  EXPECT_EQ(list->horizontalHeader()->height(), 21) << "the heading gets what the rows leave";
  EXPECT_EQ(list->rowHeight(0), 20);
  EXPECT_FALSE(list->verticalScrollBar()->isVisible());
  EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
  EXPECT_EQ(list->rowAt(list->viewport()->height() - 1), 1) << "the last row shows whole";
  EXPECT_EQ(list->focusPolicy() & Qt::TabFocus, 0) << "no tab stop";

  EXPECT_EQ(list->cell(1, 1), "x");
  EXPECT_EQ(list->cell(1, 3), "y");
  EXPECT_EQ(list->cell(0, 1), "");
  list->setCell(0, 2, QStringLiteral("D"));
  EXPECT_EQ(list->cell(0, 2), "D");
  list->setCell(5, 0, QStringLiteral("out"));  // outside the list: taken by nothing
  list->setCell(0, 9, QStringLiteral("out"));
  EXPECT_EQ(list->cell(5, 0), "");
  EXPECT_EQ(list->listCount(), 2);

  list->setColumnAlignment(2, 2);
  list->setColumnAlignment(3, 3);
  EXPECT_EQ(list->item(0, 2)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(list->item(1, 3)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  EXPECT_EQ(list->item(1, 1)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
  list->setCell(1, 2, QStringLiteral("new"));
  EXPECT_EQ(list->item(1, 2)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter) << "a new cell too";
  EXPECT_EQ(list->columnAlignment(3), 3);
  EXPECT_EQ(list->columnAlignment(0), 0);
}

TEST(KitInputMask, LetterOrDigitInUpperCaseAndDigitsOnly) {
  KitDialog dialog;
  dialog.show();
  TextField* letter = dialog.get<TextField>("Letter");
  struct Case {
    const char* typed;
    const char* shows;
  };
  for (const Case& c : {Case{"d", "D"}, Case{"D", "D"}, Case{"1", "1"}, Case{"2", "2"}, Case{"z", "Z"},
                        Case{" ", ""}, Case{"-", ""}, Case{";", ""}, Case{"dd", "D"}}) {
    letter->clear();
    typeInto(letter, QString::fromLatin1(c.typed));
    EXPECT_EQ(letter->text(), QString::fromLatin1(c.shows)) << c.typed;
  }
  letter->setText(QStringLiteral(" "));
  EXPECT_EQ(letter->text(), " ") << "text set from code is taken as it is";

  TextField* digits = dialog.get<TextField>("Digits");
  for (const Case& c : {Case{"12", "12"}, Case{"123", "12"}, Case{"-5", "5"}, Case{"+5", "5"}, Case{"a7", "7"},
                        Case{"07", "07"}, Case{" 3", "3"}}) {
    digits->clear();
    typeInto(digits, QString::fromLatin1(c.typed));
    EXPECT_EQ(digits->text(), QString::fromLatin1(c.shows)) << c.typed;
  }
}

TEST(KitTextArea, TypingAndPastingStopAtTheLimit) {
  KitDialog dialog;
  dialog.show();
  TextArea* area = dialog.get<TextArea>("Area");
  area->setFocus();
  typeInto(area, QStringLiteral("abcdefg"));
  EXPECT_EQ(area->text(), "abcde");
  QTest::keyClick(area, Qt::Key_Return);
  EXPECT_EQ(area->text(), "abcde") << "a line break counts too";
  QTest::keyClick(area, Qt::Key_Backspace);
  QApplication::clipboard()->setText(QStringLiteral("XYZ"));
  area->paste();
  EXPECT_EQ(area->text(), "abcdX");
  area->selectAll();
  area->paste();
  EXPECT_EQ(area->text(), "XYZ") << "the selection makes room";
  area->setText(QStringLiteral("longer than five"));
  EXPECT_EQ(area->text(), "longer than five") << "text set from code is taken whole";
}

TEST(KitCancelButton, EscapePressesItOnlyWhileEnabledAndNeverClosesByItself) {
  KitDialog dialog;
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  QWidget* focus = dialog.get<TextField>("Letter");
  focus->setFocus();
  QTest::keyClick(focus, Qt::Key_Escape);
  EXPECT_EQ(dialog.cancelPresses, 0);
  EXPECT_TRUE(dialog.isVisible());
  dialog.get<PushButton>("Cancel")->setEnabled(true);
  QTest::keyClick(focus, Qt::Key_Escape);
  EXPECT_EQ(dialog.cancelPresses, 1);
  EXPECT_EQ(dialog.otherPresses, 0);
  EXPECT_TRUE(dialog.isVisible());
  dialog.get<PushButton>("Cancel")->hide();
  QTest::keyClick(focus, Qt::Key_Escape);
  EXPECT_EQ(dialog.cancelPresses, 1) << "a hidden cancel button is not pressed";
}

}  // namespace

// A long line built by many inserts (a terminal's received stream) and one given its text at
// once look the same, wherever the view stands: the line's kept shapes follow every insert.
TEST(KitTextArea, ALongLineBuiltByInsertsLooksLikeOneSetAtOnce) {
  auto makeArea = [] {
    auto area = std::make_unique<TextArea>();
    area->setScrollBars(true, true);
    area->resize(300, 80);
    area->show();
    return area;
  };
  QString text;
  for (int i = 0; i < 3000; ++i) text += QChar(u'A' + i % 26);
  const auto built = makeArea();
  for (int at = 0; at < text.size(); at += 97) {
    built->appendText(text.mid(at, 97));
    QApplication::processEvents();
    built->grab();  // painted between inserts, as on screen
  }
  // An insert in the middle moves what follows it.
  built->insertText(1000, QStringLiteral("0123456789"));
  text.insert(1000, QStringLiteral("0123456789"));
  const auto whole = makeArea();
  whole->setText(text);
  ASSERT_EQ(built->text(), whole->text());
  QApplication::processEvents();
  const int inserted = int(whole->document()->firstBlock().layout()->lineAt(0).cursorToX(1000)) - 100;
  ASSERT_GT(inserted, 1000);
  for (const int scroll : {0, inserted, 20000}) {
    built->horizontalScrollBar()->setValue(scroll);
    whole->horizontalScrollBar()->setValue(scroll);
    QApplication::processEvents();
    EXPECT_EQ(built->grab().toImage(), whole->grab().toImage()) << "scrolled to " << scroll;
  }
}

// A read-only text set again and again (a live display changes only a few characters at a
// time) ends each time exactly as if it had been put anew into a fresh area: the same text,
// pixels and formats, the caret at the start, no selection, nothing to undo.
TEST(KitTextArea, AReadOnlyTextSetAgainLooksAsIfPutAnew) {
  auto makeArea = [] {
    auto area = std::make_unique<TextArea>();
    area->setReadOnly(true);
    area->setScrollBars(false, false);
    area->resize(180, 60);
    area->show();
    return area;
  };
  auto formatsOf = [](TextArea& area) {
    QList<QTextCharFormat> out;
    QTextCursor cursor(area.document());
    for (int i = 0; i < area.textLength(); ++i) {
      cursor.setPosition(i + 1);
      out << cursor.charFormat();
    }
    return out;
  };
  const auto edited = makeArea();
  edited->setText(QStringLiteral("OPER 14 MHz\nANT 1 C12 L34"));
  const QString texts[] = {
      "OPER 14 MHz\nANT 2 C12 L34",        // one character in the middle
      "OPER 14 MHz\nANT 2 C12 L34 ALARM",  // longer at the end
      "STBY 14 MHz\nANT 2",                // shorter, changed at the start
      "STBY\n\nthird line",                // a line more
      "X",                                 // one line
      "",                                  // nothing
      "back\nagain",
      "back \U0001F600\nagain",            // a character beyond 16 bits
      "back \U0001F601\nagain",            // its low half changed
      "back e\u0301\nagain",               // a combining accent
      "back a\u0301\nagain",               // under a new letter
  };
  for (const QString& text : texts) {
    SCOPED_TRACE(text.toStdString());
    // A selection the user made, as putting the text anew would drop it.
    edited->setSelStart(0);
    edited->setSelLength(qMin(3, edited->textLength()));
    edited->setText(text);
    const auto fresh = makeArea();
    fresh->setText(text);
    QApplication::processEvents();
    EXPECT_EQ(edited->text(), text);
    EXPECT_EQ(edited->grab().toImage(), fresh->grab().toImage());
    EXPECT_EQ(formatsOf(*edited), formatsOf(*fresh));
    EXPECT_EQ(edited->textCursor().position(), 0);
    EXPECT_FALSE(edited->textCursor().hasSelection());
    EXPECT_EQ(edited->document()->availableUndoSteps(), 0);
  }

  // Scrolled down by the wheel, with the caret still at the start: a new text shows its start.
  edited->setText(QStringLiteral("1\n2\n3\n4\n5\n6\n7"));
  edited->verticalScrollBar()->setValue(edited->verticalScrollBar()->maximum());
  ASSERT_GT(edited->verticalScrollBar()->value(), 0);
  edited->setText(QStringLiteral("1\n2\n3\n4\n5\n6\n8"));
  const auto fresh = makeArea();
  fresh->setText(QStringLiteral("1\n2\n3\n4\n5\n6\n8"));
  QApplication::processEvents();
  EXPECT_EQ(edited->verticalScrollBar()->value(), 0);
  EXPECT_EQ(edited->grab().toImage(), fresh->grab().toImage());

  // Text in more than one format, or a new-text colour chosen, is put anew in that colour.
  edited->setSelStart(0);
  edited->setSelLength(4);
  edited->setSelTextColor(Qt::red);
  edited->setText(QStringLiteral("back\nagain!"));
  EXPECT_EQ(formatsOf(*edited).first().foreground().color(), formatsOf(*edited).last().foreground().color());
  edited->setSelStart(0);
  edited->setSelTextColor(Qt::blue);
  edited->setText(QStringLiteral("blue\nnow"));
  const QList<QTextCharFormat> blue = formatsOf(*edited);
  EXPECT_TRUE(std::all_of(blue.begin(), blue.end(), [](const QTextCharFormat& f) { return f.foreground().color() == QColor(Qt::blue); }));

  // So is a text with a line in a paragraph format of its own: put anew, it loses it.
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignHCenter);
  QTextCursor(edited->document()).setBlockFormat(centred);
  edited->setText(QStringLiteral("blue\nagain"));
  EXPECT_EQ(edited->document()->firstBlock().blockFormat(), QTextBlockFormat());
}
