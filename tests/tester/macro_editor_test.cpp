// The macro editor: its layout, its opening and placement, its command fields' edits and menu, Save and Cancel, and the macros' way through the preferences to the next start.
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <functional>

#include "app/ShellSettings.h"
#include "core/EasyPrefs.h"
#include "link/LinkState.h"
#include "platform/SharedInstance.h"
#include "platform/Waits.h"
#include "support/TempHome.h"
#include "tester/CommandMacroWin.h"
#include "tester/TextEditing.h"
#include "TesterFixture.h"

namespace {

using testertest::TesterPage;

// Runs act once the modal loop that the next call starts is running.
void whenModal(std::function<void()> act) {
  // A zero timer fires only once an event loop runs, so act waits until the blocking call that
  // follows has started its loop. The action has to end that loop itself, or the call wouldn't
  // return.
  QTimer::singleShot(0, [act = std::move(act)] { act(); });
}

// Gives every row its own caption and command, "Label 3" and "^c3;" for row 3, so that a swapped
// or shifted row shows up in a comparison.
class MacroEditor : public TesterPage {
protected:
  void SetUp() override {
    // Has to come first: it sets window and fills both lists to kMacroCount entries, which the
    // loop then overwrites by index.
    TesterPage::SetUp();
    for (int i = 0; i < Settings::kMacroCount; ++i) {
      window->mCommandMacroButtonText[i] = QStringLiteral("Label %1").arg(i);
      window->mCommandMacroCommandText[i] = QStringLiteral("^c%1;").arg(i);
    }
  }
  void TearDown() override {
    // A test that failed midway may leave its editor open, and instance() would hand that same
    // editor to the next test.
    if (CommandMacroWin* open = SharedInstance<CommandMacroWin>::existing()) open->reject();
    // Save renames the main window's buttons, so the captions go back to their defaults; these
    // count from 1, the rows from 0.
    for (int i = 0; i < Settings::kMacroCount; ++i) window->CommandMacroButton(i)->setText(QStringLiteral("Macro %1").arg(i + 1));
    TesterPage::TearDown();
  }

  // Caption and command alternate: row i is at 2 * i and 2 * i + 1. macroSet() uses the same
  // order, so the two lists can be compared directly.
  QStringList fieldTexts(CommandMacroWin* editor) {
    QStringList texts;
    for (int i = 0; i < Settings::kMacroCount; ++i) texts << editor->MacroField(i)->text() << editor->MacroCommand(i)->text();
    return texts;
  }
  QStringList macroSet() {
    QStringList texts;
    for (int i = 0; i < Settings::kMacroCount; ++i)
      texts << window->mCommandMacroButtonText[i] << window->mCommandMacroCommandText[i];
    return texts;
  }
  // What the main window's buttons show, as opposed to the stored captions in macroSet().
  QStringList captions() {
    QStringList texts;
    for (int i = 0; i < Settings::kMacroCount; ++i) texts << window->CommandMacroButton(i)->text();
    return texts;
  }
};

TEST_F(MacroEditor, WindowIsBuiltAsDesigned) {
  CommandMacroWin* editor = CommandMacroWin::instance();
  EXPECT_EQ(editor->windowTitle(), "Edit Macros");
  EXPECT_EQ(editor->size(), QSize(594, 525));
  EXPECT_EQ(editor->minimumSize(), editor->maximumSize()) << "not resizable";
  EXPECT_TRUE(editor->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(editor->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(editor->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(editor->findChild<QMenuBar*>(), nullptr);

  // Building order: the headings, rows 0 to 14 in pairs, Save, Cancel, then row 15 backwards.
  QStringList order;
  // A control without an index is listed by its name alone, one of an array as name and index,
  // such as "MacroField 3".
  for (const ControlRegistry::Entry& entry : editor->controls().entries())
    order << (entry.index == ui::kNoIndex ? entry.name : QStringLiteral("%1 %2").arg(entry.name).arg(entry.index));
  QStringList expected{"StaticText1", "StaticText2"};
  for (int row = 0; row <= 14; ++row) expected << QStringLiteral("MacroField %1").arg(row) << QStringLiteral("MacroCommand %1").arg(row);
  expected << "PushButton1" << "PushButton2" << "MacroCommand 15" << "MacroField 15";
  EXPECT_EQ(order, expected);

  EXPECT_EQ(editor->StaticText1()->bounds(), QRect(20, 14, 100, 20));
  EXPECT_EQ(editor->StaticText1()->text(), "Macro Label");
  EXPECT_EQ(editor->StaticText2()->bounds(), QRect(129, 14, 193, 20));
  EXPECT_EQ(editor->StaticText2()->text(), "Macro Commands");
  // A table because the step isn't constant: rows are 28 apart, except for 27 between row 9 (291)
  // and row 10 (318).
  const int tops[16] = {39, 67, 95, 123, 151, 179, 207, 235, 263, 291, 318, 346, 374, 402, 430, 458};
  for (int row = 0; row < 16; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(editor->MacroField(row)->bounds(), QRect(20, tops[row], 97, 22));
    EXPECT_EQ(editor->MacroCommand(row)->bounds(), QRect(129, tops[row], 445, 22));
    EXPECT_NE(dynamic_cast<CommandMacroWin::MacroFieldElement*>(editor->MacroField(row)), nullptr);
    EXPECT_NE(dynamic_cast<CommandMacroWin::MacroCommandElement*>(editor->MacroCommand(row)), nullptr);
    EXPECT_EQ(editor->MacroField(row)->index(), row);
    EXPECT_EQ(editor->MacroCommand(row)->index(), row);
    // Only the command fields have key and mouse handlers; the caption fields keep what a text
    // field does by itself.
    EXPECT_FALSE(editor->MacroField(row)->onKeyDown || editor->MacroField(row)->onMouseDown) << "caption fields are plain";
    EXPECT_TRUE(editor->MacroCommand(row)->onKeyDown && editor->MacroCommand(row)->onMouseDown);
  }
  // Sixteen rows end at index 15; asking for one more gives null.
  EXPECT_EQ(editor->MacroField(16), nullptr);
  // Opened: both buttons 25 high, neither of them the default button.
  EXPECT_EQ(editor->PushButton1()->bounds(), QRect(382, 492, 90, 25));
  EXPECT_EQ(editor->PushButton1()->text(), "Save");
  EXPECT_EQ(editor->PushButton2()->bounds(), QRect(484, 492, 90, 25));
  EXPECT_EQ(editor->PushButton2()->text(), "Cancel");
  for (PushButton* button : {editor->PushButton1(), editor->PushButton2()})
    EXPECT_FALSE(button->isDefault() || button->autoDefault());
}

// The tab order has to be set on purpose, since row 15 is built after the buttons and backwards,
// yet is walked before them.
TEST_F(MacroEditor, FocusWalksRowByRowThenSaveAndCancel) {
  CommandMacroWin* editor = CommandMacroWin::instance();
  QList<QWidget*> expected;
  for (int row = 0; row < 16; ++row) expected << editor->MacroField(row) << editor->MacroCommand(row);
  expected << editor->PushButton1() << editor->PushButton2();
  QWidget* at = expected.first();
  for (qsizetype i = 1; i < expected.size(); ++i) {
    // The chain is followed widget by widget, so the expected ones must be direct neighbours. One
    // extra widget in between makes every later step fail as well.
    at = at->nextInFocusChain();
    EXPECT_EQ(at, expected[i]) << i;
  }
}

TEST_F(MacroEditor, OpensFilledFromTheMacroSetWithTheFirstCaptionSelected) {
  CommandMacroWin* editor = CommandMacroWin::instance();
  EXPECT_EQ(fieldTexts(editor), macroSet());
  EXPECT_EQ(editor->MacroField(0)->selectedText(), "Label 0");
  EXPECT_EQ(CommandMacroWin::instance(), editor) << "one editor at a time";

  // An edit given up with Cancel must not appear in the next editor, which fills its fields from
  // the macro set again.
  editor->MacroCommand(3)->setText("changed");
  editor->PushButton2()->click();
  CommandMacroWin* again = CommandMacroWin::instance();
  EXPECT_EQ(fieldTexts(again), macroSet()) << "every opening starts afresh";
  EXPECT_EQ(again->MacroField(0)->selectedText(), "Label 0");
}

TEST_F(MacroEditor, SaveCopiesEveryRowAsTypedAndRenamesTheButtons) {
  EasyPrefs::Reset();
  // Being a local, the temporary home outlasts the Reset at the end, so the preferences are let go
  // before their folder is.
  TempHome home;
  EasyPrefs::InitPrefFile(Settings::kPrefFileName);
  CommandMacroWin* editor = CommandMacroWin::instance();
  editor->MacroField(3)->setText("  Antenna ");
  editor->MacroCommand(3)->setText(" ^an; ");
  editor->MacroField(7)->setText("");
  editor->MacroCommand(9)->setText("");
  // Each kind of line break becomes one blank, "\r\n" included: the stored command is "^an; ^ai;
  // ".
  editor->MacroCommand(11)->setText("^an;\n^ai;\r\n");  // a pasted line break
  editor->PushButton1()->click();

  QStringList expected;
  for (int i = 0; i < Settings::kMacroCount; ++i) expected << QStringLiteral("Label %1").arg(i) << QStringLiteral("^c%1;").arg(i);
  // Positions follow the alternating order: 6 and 7 are row 3, 14 is the caption of row 7, 19 the
  // command of row 9 and 23 that of row 11.
  expected[6] = "  Antenna ";
  expected[7] = " ^an; ";
  expected[14] = "";
  expected[19] = "";
  expected[23] = "^an; ^ai; ";
  EXPECT_EQ(macroSet(), expected);
  QStringList expectedCaptions;
  // The even positions are the captions, and the buttons must show them unchanged, with outer
  // blanks and even when empty.
  for (int i = 0; i < Settings::kMacroCount; ++i) expectedCaptions << expected[2 * i];
  EXPECT_EQ(captions(), expectedCaptions);

  EXPECT_EQ(SharedInstance<CommandMacroWin>::existing(), nullptr) << "Save closes the editor";
  EXPECT_EQ(received(), "") << "Save sends nothing";
  EXPECT_EQ(terminal->text(), "");
  QFile prefs(EasyPrefs::prefFilePath());
  // QFile gives size 0 for a missing file too, so this holds whether the file is empty or not
  // there yet.
  EXPECT_EQ(prefs.size(), 0) << "the preferences are written only at shutdown";

  // Row 7 lost its caption and row 9 its command. Both are clicked before the single reading,
  // which must hold row 7's command alone.
  window->CommandMacroButton(7)->click();
  window->CommandMacroButton(9)->click();
  EXPECT_EQ(received(), "^c7;") << "an empty caption still sends, an emptied command does not";
  EasyPrefs::Reset();
}

TEST_F(MacroEditor, CancelEscapeAndTheCloseBoxChangeNothing) {
  const QStringList before = macroSet();
  const QStringList buttons = captions();
  // Escape is sent to a command field because that field has a key handler of its own, which must
  // let the key through to the dialog.
  const std::function<void(CommandMacroWin*)> closers[] = {
      [](CommandMacroWin* editor) { editor->PushButton2()->click(); },
      [](CommandMacroWin* editor) { QTest::keyClick(editor->MacroCommand(3), Qt::Key_Escape); },
      [](CommandMacroWin* editor) { editor->close(); },
  };
  for (const auto& closeIt : closers) {
    CommandMacroWin* editor = CommandMacroWin::instance();
    // QDialog's own close handling rejects a dialog only while it is visible, so the editor is
    // shown before it is closed.
    editor->show();
    editor->MacroField(3)->setText("edited");
    editor->MacroCommand(3)->setText("^edited;");
    closeIt(editor);
    EXPECT_EQ(SharedInstance<CommandMacroWin>::existing(), nullptr);
    EXPECT_EQ(macroSet(), before);
    EXPECT_EQ(captions(), buttons);
    // Opens a new editor to see that its field holds the stored "^c3;" and not "^edited;".
    EXPECT_EQ(CommandMacroWin::instance()->MacroCommand(3)->text(), "^c3;");
    // Without this the next round's instance() would return the editor just opened instead of a
    // fresh one.
    CommandMacroWin::instance()->reject();
  }
}

TEST_F(MacroEditor, EditMacrosCentresTheEditorOverTheMainWindowAndShowsItModally) {
  struct Case {
    QRect owner;
    QPoint expected;
  };
  // The editor is 594 wide, so half is 297. 103.5 becoming 103 rules out rounding up, and -146.5
  // becoming -146 rules out rounding down. The top isn't centred: in both cases it is 40 below the
  // owner's, 50 to 90 and 10 to 50.
  const Case cases[] = {
      {QRect(100, 50, 601, 540), QPoint(103, 90)},   // 100 + 300.5 - 297 cut to 103
      {QRect(0, 10, 301, 540), QPoint(-146, 50)},    // -146.5 cut toward zero
  };
  for (const Case& c : cases) {
    QPoint shownAt;
    bool modal = false;
    bool busy = false;
    // showModalOver returns only after the editor has closed, so place and state are noted while
    // it is up and checked afterwards. If no editor is found, modal and busy stay false and the
    // test fails.
    whenModal([&] {
      CommandMacroWin* editor = SharedInstance<CommandMacroWin>::existing();
      if (!editor) return;
      shownAt = QPoint(editor->Left(), editor->Top());
      modal = editor->isModal() && editor->isVisible();
      busy = isBusy();
      // Cancel ends the modal loop and lets showModalOver return.
      editor->PushButton2()->click();
    });
    CommandMacroWin::showModalOver(c.owner);
    EXPECT_EQ(shownAt, c.expected);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(busy) << "the modal loop counts as busy";
    EXPECT_FALSE(isBusy());
    EXPECT_EQ(SharedInstance<CommandMacroWin>::existing(), nullptr);
  }
}

TEST_F(MacroEditor, CommandFieldTakesOnlyItsOwnCtrlKeys) {
  struct Case {
    const char* what;
    Qt::Key key;
    const char* clipboard;  // nullptr: no text on the clipboard
    // For Ctrl+Z and Ctrl+Backspace the text stays whole: a text field's usual undo or word delete
    // must not get through.
    QString text;           // the field afterwards
    // Copy and cut put the selection here. A paste leaves the clipboard as it was, so the line
    // break is still in it although the field received a blank.
    QString clipboardAfter;
  };
  // The field holds "^an;^ai;" with "^ai;" selected.
  const Case cases[] = {
      {"Ctrl+A", Qt::Key_A, nullptr, "^an;^ai;", ""},
      {"Ctrl+C", Qt::Key_C, nullptr, "^an;^ai;", "^ai;"},
      {"Ctrl+X", Qt::Key_X, nullptr, "^an;", "^ai;"},
      {"Ctrl+V", Qt::Key_V, "^ab;", "^an;^ab;", "^ab;"},
      {"Ctrl+V line breaks", Qt::Key_V, "^ab;\n^ac;", "^an;^ab; ^ac;", "^ab;\n^ac;"},
      {"Ctrl+V without text", Qt::Key_V, nullptr, "^an;^ai;", ""},
      {"Ctrl+Z", Qt::Key_Z, nullptr, "^an;^ai;", ""},
      {"Ctrl+Backspace", Qt::Key_Backspace, nullptr, "^an;^ai;", ""},
  };
  CommandMacroWin* editor = CommandMacroWin::instance();
  TextField* command = editor->MacroCommand(6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty clipboard, or the text copied by an earlier one would be
    // pasted by "Ctrl+V without text".
    QApplication::clipboard()->clear();
    if (c.clipboard) QApplication::clipboard()->setText(c.clipboard);
    command->setText("^an;");
    QTest::keyClicks(command, "^ai;");  // typed, so an undo would have something to take back
    // Start 4 and length 4 select the second command, "^ai;".
    command->setSelection(4, 4);
    QTest::keyClick(command, c.key, Qt::ControlModifier);
    EXPECT_EQ(command->text(), c.text);
    EXPECT_EQ(QApplication::clipboard()->text(), c.clipboardAfter);
    // Ctrl+A leaves text and clipboard alone, so only the selection tells that it worked.
    if (c.key == Qt::Key_A) EXPECT_EQ(command->selectedText(), "^an;^ai;");
  }
  command->setText("^an");
  QTest::keyClick(command, Qt::Key_Semicolon);
  QTest::keyClick(command, Qt::Key_A);
  EXPECT_EQ(command->text(), "^an;a") << "without Ctrl the field types as usual";
}

TEST_F(MacroEditor, CommandFieldMenuOffersWhatTheFieldAndClipboardAllow) {
  CommandMacroWin* editor = CommandMacroWin::instance();
  editor->show();
  TextField* command = editor->MacroCommand(2);
  // Right-clicks the field and returns the menu's entries, disabled ones marked "(off)" and
  // separators as "-". The click blocks while the menu is up, so the reading is queued before it.
  // Without a menu the list stays empty and the comparison fails.
  const auto menuOnRightClick = [&] {
    QStringList shown;
    whenModal([&] {
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        for (QAction* action : menu->actions())
          shown << (action->isSeparator() ? QStringLiteral("-") : action->text() + (action->isEnabled() ? "" : " (off)"));
        // Runs after the entries have been listed, since pasting changes the field that the menu
        // was built for. When Paste is disabled nothing is triggered.
        for (QAction* action : menu->actions())
          if (action->text() == QLatin1String("Paste") && action->isEnabled()) action->trigger();
        // Closing the menu ends its loop, so that the mouse click can return.
        menu->close();
      }
    });
    QTest::mouseClick(command, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    return shown;
  };

  command->setText("");
  QApplication::clipboard()->clear();
  // With neither text nor clipboard, Select All is the one entry still enabled.
  EXPECT_EQ(menuOnRightClick(),
            QStringList({"Cut (off)", "Copy (off)", "Paste (off)", "Delete (off)", "-", "Select All"}));

  QApplication::clipboard()->setText("^an;\r\n");
  command->setText("^ai;");
  command->selectAll();
  EXPECT_EQ(menuOnRightClick(), QStringList({"Cut", "Copy", "Paste", "Delete", "-", "Select All"}));
  EXPECT_EQ(command->text(), "^an; ") << "Paste replaced the selection, the line break made a blank";
  EXPECT_EQ(editor->focusWidget(), command);
  EXPECT_FALSE(editor->MacroCommand_MouseDown(command, 0, 0)) << "outside a contextual click";
}

TEST_F(MacroEditor, CommandFieldMenuItemsEdit) {
  CommandMacroWin* editor = CommandMacroWin::instance();
  TextField* command = editor->MacroCommand(4);
  // Builds a new menu for each choice and triggers the entry directly, without showing it. The
  // menu has no parent, so it is deleted here.
  const auto choose = [&](const char* item) {
    QMenu* menu = textedit::commandFieldMenu(command, nullptr);
    for (QAction* action : menu->actions())
      if (action->text() == QLatin1String(item)) action->trigger();
    delete menu;
  };
  // The steps build on each other. Copy keeps the selection, which Cut then takes, leaving "^ai;".
  // Delete removes "^" without touching the clipboard, so the last Paste still brings "^an;", in
  // place of the selected "ai;".
  command->setText("^an;^ai;");
  command->setSelection(0, 4);
  choose("Copy");
  EXPECT_EQ(QApplication::clipboard()->text(), "^an;");
  choose("Cut");
  EXPECT_EQ(command->text(), "^ai;");
  command->setSelection(0, 1);
  choose("Delete");
  EXPECT_EQ(command->text(), "ai;");
  EXPECT_EQ(QApplication::clipboard()->text(), "^an;");
  choose("Select All");
  EXPECT_EQ(command->selectedText(), "ai;");
  choose("Paste");
  EXPECT_EQ(command->text(), "^an;");
}

TEST_F(MacroEditor, SavedMacrosComeBackAtTheNextStart) {
  EasyPrefs::Reset();
  TempHome home;
  EasyPrefs::InitPrefFile(Settings::kPrefFileName);
  // Replaces the fixture's labels by the defaults, so an unedited row must come back as "Macro 2"
  // with an empty command.
  testertest::defaultMacros(window);
  CommandMacroWin* editor = CommandMacroWin::instance();
  editor->MacroField(0)->setText("Antenna");
  editor->MacroCommand(0)->setText("^an;");
  editor->MacroField(15)->setText(" Two ");
  editor->MacroCommand(15)->setText("^an;^ai;\n");
  editor->PushButton1()->click();
  const QStringList saved = macroSet();
  // The settings are stored first and written second; after the Reset below only the file carries
  // them.
  Settings::storeShutdownSettings(*window, window->contentGeometry());
  ASSERT_TRUE(EasyPrefs::WritePrefsFile());

  // The next start reads the file anew into an empty macro set.
  EasyPrefs::Reset();
  // With the old entries still in the lists, the comparison with saved would pass even if nothing
  // were read.
  window->mCommandMacroButtonText.clear();
  window->mCommandMacroCommandText.clear();
  EasyPrefs::InitPrefFile(Settings::kPrefFileName);
  Settings::readStartupSettings(*window);
  EXPECT_EQ(macroSet(), saved);
  EXPECT_EQ(window->mCommandMacroButtonText[15], " Two ");
  EXPECT_EQ(window->mCommandMacroCommandText[15], "^an;^ai; ");
  EXPECT_EQ(window->mCommandMacroButtonText[1], "Macro 2");
  EXPECT_EQ(fieldTexts(CommandMacroWin::instance()), saved);
  CommandMacroWin::instance()->reject();

  // Row 15 must send its command with the blank that replaced the line break; row 1 has an empty
  // command and adds nothing.
  window->CommandMacroButton(15)->click();
  window->CommandMacroButton(1)->click();
  EXPECT_EQ(received(), "^an;^ai; ");
  EasyPrefs::Reset();
  // A global outlives the test, so after the settings have been read it gets the value from SetUp
  // again.
  Globals::m_Networked = false;
}

}  // namespace
