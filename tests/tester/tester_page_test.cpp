// The Command Tester page against the simulator: the typed send and its trimming, the green echo and the user's selection, the macro sends, the terminal's bound, menu and shortcuts.
#include <QMenu>
#include <QScrollBar>
#include <QTimer>

#include "TesterFixture.h"
#include "platform/Waits.h"
#include "tester/TextEditing.h"

namespace {

using testertest::colourAt;
using testertest::textIn;
using testertest::TesterPage;

// The colour is how the tests tell echoes from replies: textIn gathers the characters drawn in
// exactly this colour, so the value has to equal the one the echo uses.
const QColor kGreen(0x00, 0x88, 0x00);
const QColor kBlack(0x00, 0x00, 0x00);

// Puts device text into the terminal as the receive side does: black, at the end.
void appendBlack(TextArea* terminal, const QString& text) {
  // The colour comes first because appended text takes the colour current at that moment. It stays
  // black afterwards, so a later echo has to set its own green again.
  terminal->setSelTextColor(kBlack);
  terminal->appendText(text);
}

// Trimming applies to what goes over the link, not to the echo. A typed " " with a semicolon is
// trimmed to nothing, gets the ";" and is sent as ";", while the terminal shows a line end, the
// blank and the ";".
TEST_F(TesterPage, TypedCommandIsSentTrimmedAndEchoedAsTyped) {
  struct Case {
    const char* typed;
    Qt::Key key;
    QByteArray sent;
    QString transcript;
  };
  const Case cases[] = {
      {"^an", Qt::Key_Semicolon, "^an;", "\n^an;"},
      {"  ^an", Qt::Key_Semicolon, "^an;", "\n  ^an;"},  // the echo keeps the blanks
      {"^an", Qt::Key_Return, "^an", "\n^an"},           // Return sends neither itself nor a ";"
      {"\t^ai  ", Qt::Key_Enter, "^ai", "\n\t^ai  "},    // nor does the keypad's Enter
      {"", Qt::Key_Return, "", "\n"},                     // an empty line: a line end, nothing sent
      {" ", Qt::Key_Semicolon, ";", "\n ;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Each case starts from an empty terminal, so its transcript holds one echo and nothing of the
    // case before.
    terminal->setText(QString());
    field->setText(QString::fromLatin1(c.typed));
    // Qt reports the keypad's Enter as Key_Enter with the keypad modifier, and the main Return key
    // as Key_Return without it. The click imitates both, so a handler that demands no modifiers at
    // all would fail here.
    const Qt::KeyboardModifiers modifiers = c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(field, c.key, modifiers);
    EXPECT_EQ(received(), c.sent);
    EXPECT_EQ(terminal->text(), c.transcript);
    // textIn leaves out line breaks, so the line end that opens the echo is dropped from the
    // expected text: "\n^an;" becomes "^an;".
    EXPECT_EQ(textIn(terminal, kGreen), c.transcript.mid(1));
    EXPECT_EQ(field->text(), QString()) << "the field is emptied and takes no \";\"";
  }
}

TEST_F(TesterPage, OtherKeysTypeIntoTheFieldAndSendNothing) {
  QTest::keyClicks(field, "^an");
  EXPECT_EQ(field->text(), "^an");
  // The handler is called directly for its result: true means it used the key up, false leaves the
  // key to the field. The final check finds a single "^an;", so neither the letter nor the tab,
  // character 9, sent anything.
  EXPECT_TRUE(window->TesterField_KeyDown(field, ";"));
  EXPECT_FALSE(window->TesterField_KeyDown(field, "a"));
  EXPECT_FALSE(window->TesterField_KeyDown(field, QString(QChar(9))));
  EXPECT_EQ(received(), "^an;");
}

// An echo puts its line end in front of the command, not behind it. That is why a reply appended
// at the end lands on the line of its command, and the next echo starts a new line by itself.
TEST_F(TesterPage, EchoesFollowEachOtherAndRepliesStandOnTheirLine) {
  field->setText("^an");
  QTest::keyClick(field, Qt::Key_Semicolon);
  appendBlack(terminal, "abc\\xD\\xA");
  field->setText("^ai");
  QTest::keyClick(field, Qt::Key_Semicolon);
  EXPECT_EQ(terminal->text(), "\n^an;abc\\xD\\xA\n^ai;");
  EXPECT_EQ(textIn(terminal, kGreen), "^an;^ai;");
  EXPECT_EQ(textIn(terminal, kBlack), "abc\\xD\\xA");
  EXPECT_EQ(terminal->selStart(), terminal->textLength()) << "a caret at the end moves along";
  EXPECT_EQ(received(), "^an;^ai;");
}

// The case ending at 8 is the delicate one: the echo is inserted exactly where the selection ends,
// and a cursor standing there would normally move along and take the echo into the selection.
TEST_F(TesterPage, EchoGoesToTheEndAndLeavesTheUsersSelectionAlone) {
  struct Case {
    const char* what;
    int anchor;
    int position;
  };
  // The transcript is "\n^an;abc" (8 characters).
  const Case cases[] = {
      {"selection inside", 1, 5},
      {"selection backwards", 5, 1},
      {"selection up to the end", 5, 8},
      {"caret inside", 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    terminal->setText(QString());
    terminal::echo(terminal, "^an;");
    appendBlack(terminal, "abc");
    // textCursor() returns a copy, so the selection takes effect only with setTextCursor below.
    // The first setPosition moves anchor and position together, the second moves the position
    // alone, which also allows a backward selection such as 5 to 1.
    QTextCursor user = terminal->textCursor();
    user.setPosition(c.anchor);
    user.setPosition(c.position, QTextCursor::KeepAnchor);
    terminal->setTextCursor(user);
    const QString selected = terminal->selText();

    window->mCommandMacroCommandText[0] = "^ai;";
    window->CommandMacroButton(0)->click();
    EXPECT_EQ(terminal->text(), "\n^an;abc\n^ai;");
    // Anchor and position are compared one by one because 1 to 5 and 5 to 1 select the same text,
    // and a reversed direction would not show in selText().
    EXPECT_EQ(terminal->textCursor().anchor(), c.anchor);
    EXPECT_EQ(terminal->textCursor().position(), c.position);
    EXPECT_EQ(terminal->selText(), selected);
    EXPECT_EQ(textIn(terminal, kGreen), "^an;^ai;") << "the selection keeps its colours";
    EXPECT_EQ(received(), "^ai;");
  }
}

// A macro differs from the typed line: its text is neither trimmed nor completed with a ";". An
// empty macro leaves no trace at all, whereas an empty typed line still echoes a line end.
TEST_F(TesterPage, MacroSendsItsCommandUnchanged) {
  struct Case {
    const char* command;
    QByteArray sent;
    QString transcript;
  };
  const Case cases[] = {
      {"^an;^ai;", "^an;^ai;", "\n^an;^ai;"},  // one write, one echo line
      {"^an", "^an", "\n^an"},                 // nothing completed
      {" ", " ", "\n "},                       // a blank is a command
      {" ^an; ", " ^an; ", "\n ^an; "},        // nothing trimmed
      {"", "", ""},                            // not set: no echo, nothing sent
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    terminal->setText(QString());
    window->mCommandMacroCommandText[5] = QString::fromLatin1(c.command);
    window->CommandMacroButton(5)->click();
    EXPECT_EQ(received(), c.sent);
    EXPECT_EQ(terminal->text(), c.transcript);
    EXPECT_EQ(textIn(terminal, kGreen), c.transcript.mid(1));
  }
}

TEST_F(TesterPage, EachButtonRunsItsOwnMacroWhateverItsCaption) {
  for (int i = 0; i < Settings::kMacroCount; ++i) window->mCommandMacroCommandText[i] = QStringLiteral("^m%1;").arg(i);
  // An empty caption must not matter: the button's index picks the command, so button 13 still
  // sends "^m13;".
  window->CommandMacroButton(13)->setText(QString());
  window->CommandMacroButton(13)->click();
  window->CommandMacroButton(2)->click();
  EXPECT_EQ(received(), "^m13;^m2;");
  EXPECT_EQ(terminal->text(), "\n^m13;\n^m2;");
  window->CommandMacroButton(13)->setText("Macro 14");
}

TEST_F(TesterPage, FirstStartMacrosSendNothing) {
  for (int i = 0; i < Settings::kMacroCount; ++i) window->CommandMacroButton(i)->click();
  EXPECT_EQ(received(), "");
  EXPECT_EQ(terminal->text(), "");
}

TEST_F(TesterPage, NothingIsSentWhileAnotherOperationWaitsOnTheLink) {
  // The macro gets a real command, so its silence below comes from the busy state and not from
  // being unset.
  window->mCommandMacroCommandText[0] = "^an;";
  {
    // The busy state lasts until the end of this block. Both attempts are dropped, not queued: the
    // Return after the block sends "^ai" alone, without the macro's "^an;".
    BusyScope busy;
    field->setText("^ai");
    QTest::keyClick(field, Qt::Key_Return);
    window->CommandMacroButton(0)->click();
  }
  EXPECT_EQ(received(), "");
  EXPECT_EQ(terminal->text(), "");
  EXPECT_EQ(field->text(), "^ai") << "the line waits to be sent again";
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(received(), "^ai");
}

TEST_F(TesterPage, EchoesAloneKeepTheTranscriptBoundedByRemovingTheOldest) {
  // The text is 6 + (32000 - 16) = 31990 characters long and each echo "\n^an;" adds 5. Two echoes
  // reach exactly 32000, which is still allowed; the third makes 32005 and triggers the cut to
  // 16000.
  const QString old = QStringLiteral("OLDEST") + QString(terminal::kLimit - 16, u'x');
  appendBlack(terminal, old);
  window->mCommandMacroCommandText[0] = "^an;";
  window->CommandMacroButton(0)->click();
  window->CommandMacroButton(0)->click();
  EXPECT_EQ(terminal->textLength(), terminal::kLimit) << "at the bound: nothing removed";
  window->CommandMacroButton(0)->click();
  // Past the bound the oldest text goes and the newest 16000 characters stay, the echo among them.
  EXPECT_EQ(terminal->textLength(), terminal::kKept);
  EXPECT_FALSE(terminal->text().contains("OLDEST"));
  EXPECT_TRUE(terminal->text().endsWith("x\n^an;\n^an;\n^an;"));
  EXPECT_EQ(textIn(terminal, kGreen), "^an;^an;^an;");
  EXPECT_EQ(received(), "^an;^an;^an;");
}

// The cut shifts positions, so the selection has to move with its text. The text is 31994 long
// with KEEP at 31990; the echo adds a line end and 20 letters, making 32015. Removing the oldest
// 16015 leaves KEEP selected at 15975.
TEST_F(TesterPage, BoundKeepsAUserSelectionOnItsText) {
  appendBlack(terminal, QString(terminal::kLimit - 10, u'x') + "KEEP");
  terminal->setSelStart(terminal->textLength() - 4);
  terminal->setSelLength(4);
  terminal::echo(terminal, QString(20, u'y'));
  EXPECT_EQ(terminal->selText(), "KEEP");
  EXPECT_EQ(terminal->textLength(), terminal::kKept);
}

TEST_F(TesterPage, EchoShowsTheLastLine) {
  // The small height makes 60 lines overflow the view. Without that the scroll maximum could be 0
  // and the comparison with it would hold without any scrolling, which the check for a position
  // above 0 rules out.
  terminal->resize(300, 100);
  for (int i = 0; i < 60; ++i) terminal::echo(terminal, QStringLiteral("^line%1;").arg(i));
  QApplication::processEvents();
  EXPECT_EQ(terminal->scrollPosition(), terminal->verticalScrollBar()->maximum());
  EXPECT_GT(terminal->scrollPosition(), 0);
  // Block numbers start at 0, and each echo opens a new block after the empty first one, so 60
  // echoes give 61 blocks and the last is number 60.
  const int lastLine = terminal->document()->blockCount() - 1;
  const QPoint bottom(5, terminal->viewport()->height() - 8);
  EXPECT_EQ(terminal->cursorForPosition(bottom).blockNumber(), lastLine) << "the last line is in view";
}

TEST_F(TesterPage, TerminalMenuItemsNeedASelection) {
  appendBlack(terminal, "hello world");
  // Turns a menu into comparable text, marking disabled items, and then deletes it. The pointer
  // passed in must not be used afterwards, so each check asks for a new menu.
  const auto itemsOf = [](QMenu* menu) {
    QStringList items;
    for (QAction* action : menu->actions())
      items << action->text() + (action->isEnabled() ? "" : " (off)");
    delete menu;
    return items;
  };
  EXPECT_EQ(itemsOf(textedit::terminalMenu(terminal, nullptr)), QStringList({"Copy (off)", "Cut (off)", "Delete (off)"}));
  terminal->setSelStart(6);
  terminal->setSelLength(5);
  EXPECT_EQ(itemsOf(textedit::terminalMenu(terminal, nullptr)), QStringList({"Copy", "Cut", "Delete"}));
}

TEST_F(TesterPage, TerminalMenuCopiesCutsAndDeletes) {
  struct Case {
    const char* item;
    QString clipboard;
    QString left;
  };
  const Case cases[] = {
      {"Copy", "world", "hello world"},
      {"Cut", "world", "hello "},
      {"Delete", "", "hello "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // Without this the "world" that the Cut case leaves on the clipboard would still be there in
    // the Delete case, which has to show that deleting copies nothing.
    QApplication::clipboard()->clear();
    terminal->setText("hello world");
    terminal->setSelStart(6);
    terminal->setSelLength(5);
    QMenu* menu = textedit::terminalMenu(terminal, nullptr);
    for (QAction* action : menu->actions())
      if (action->text() == QLatin1String(c.item)) action->trigger();
    delete menu;
    EXPECT_EQ(QApplication::clipboard()->text(), c.clipboard);
    EXPECT_EQ(terminal->text(), c.left);
  }
}

TEST_F(TesterPage, ContextualClickPutsUpTheMenuAndIsConsumed) {
  window->show();
  appendBlack(terminal, "hello world");
  terminal->selectAll();
  QStringList shown;
  // Armed before the click, because the checks follow the release without any wait: the menu has
  // to open and run its events during the click. This callback then finds the popup, notes its
  // items and picks Delete.
  QTimer::singleShot(50, [&] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      for (QAction* action : menu->actions()) shown << action->text();
      for (QAction* action : menu->actions())
        if (action->text() == QLatin1String("Delete")) action->trigger();
      // Triggering an action from code does not close its menu, so the popup is closed explicitly.
      menu->close();
    }
  });
  QTest::mousePress(terminal->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(20, 10));
  QTest::mouseRelease(terminal->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(20, 10));
  EXPECT_EQ(shown, QStringList({"Copy", "Cut", "Delete"}));
  EXPECT_EQ(terminal->text(), "");
  // The busy state must not outlast the menu, or later sends from the page would be refused.
  EXPECT_FALSE(isBusy());

  appendBlack(terminal, "hello world");
  // The same handler called directly, with no contextual click under way, reports the press as not
  // consumed.
  EXPECT_FALSE(window->TesterTermField_MouseDown(terminal, 0, 0)) << "outside a contextual click";
}

TEST_F(TesterPage, CtrlKeysSelectCopyAndCutInTheTerminal) {
  appendBlack(terminal, "hello world");
  QTest::keyClick(terminal, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(terminal->selText(), "hello world");

  terminal->setSelStart(0);
  terminal->setSelLength(5);
  QTest::keyClick(terminal, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "hello");
  EXPECT_EQ(terminal->text(), "hello world");

  // Positions 5 to 11 hold " world" with its leading blank, so the cut leaves "hello" without a
  // trailing one.
  terminal->setSelStart(5);
  terminal->setSelLength(6);
  QTest::keyClick(terminal, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), " world");
  EXPECT_EQ(terminal->text(), "hello");

  QTest::keyClick(terminal, Qt::Key_X, Qt::ControlModifier);  // no selection: nothing happens
  EXPECT_EQ(terminal->text(), "hello");
  // With everything selected, an editable field would replace the text with the typed letter, so a
  // lost read-only state would show here.
  terminal->selectAll();
  QTest::keyClick(terminal, Qt::Key_X);  // without Ctrl the read-only terminal takes nothing
  EXPECT_EQ(terminal->text(), "hello");
  EXPECT_FALSE(window->TesterTermField_KeyDown(terminal, "a"));
}

TEST_F(TesterPage, EntryFieldStandsFivePixelsLowerThanDesigned) {
  // The rectangle is x, y, width and height; the top edge of 67 already includes the five pixels.
  EXPECT_EQ(field->bounds(), QRect(15, 67, 568, 25));
}

}  // namespace
