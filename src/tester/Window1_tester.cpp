// The main window's Command Tester page: the typed send, the terminal's menu and shortcuts, and the sixteen command macros.
#include <QChar>

#include "link/DataIO.h"
#include "platform/Waits.h"
#include "tester/CommandMacroWin.h"
#include "tester/Terminal.h"
#include "tester/TesterWindowPart.h"
#include "tester/TextEditing.h"
#include "ui/Input.h"
#include "ui/Label.h"
#include "ui/PushButton.h"
#include "ui/TextArea.h"
#include "ui/TextField.h"

namespace {

// The keys that send the entry line. Return and Enter only send; ";" is part of the command.
constexpr QChar kReturn(13);
constexpr QChar kEnter(3);
constexpr QChar kSemicolon(u';');

// The entry field sits a little lower than designed, level with the prompt's baseline.
constexpr int kEntryFieldDrop = 5;

}  // namespace

bool TesterWindowPart::TesterField_KeyDown(TextField* sender, const QString& key) {
  const bool semicolon = key == kSemicolon;
  if (!semicolon && key != kReturn && key != kEnter) return false;
  // Another operation is waiting on the link; the line stays for the user to send again.
  if (isBusy()) return true;
  const QString command = semicolon ? sender->text() + kSemicolon : sender->text();
  terminal::echo(TesterTermField(), command);
  DataIO1()->Write(command.trimmed());
  sender->setText(QString());
  return true;
}

void TesterWindowPart::TesterField_Open(TextField* sender) { sender->setTop(sender->top() + kEntryFieldDrop); }

// The prompt keeps its design-time settings.
void TesterWindowPart::StaticText19_Open(Label*) {}

bool TesterWindowPart::TesterTermField_MouseDown(TextArea* sender, int, int) {
  if (!ui::isContextualClick()) return false;
  textedit::popUp(textedit::terminalMenu(sender, sender));
  return true;
}

bool TesterWindowPart::TesterTermField_KeyDown(TextArea* sender, const QString& key) {
  if (ui::menuShortcutKeyDown()) textedit::shortcut(sender, key);
  return false;
}

void TesterWindowPart::CommandMacroButton_Action(PushButton* sender) { ProcessCommandMacro(sender->index()); }

void TesterWindowPart::ProcessCommandMacro(qint64 index) {
  // The command goes out exactly as the user wrote it; an empty one means the macro is not set.
  const QString command = mCommandMacroCommandText.value(index);
  if (command.isEmpty() || isBusy()) return;
  terminal::echo(TesterTermField(), command);
  DataIO1()->Write(command);
}

void TesterWindowPart::EditMacrosButton_Action(PushButton*) {
  CommandMacroWin::showModalOver(contentGeometry());
}

void TesterWindowPart::ClearButton_Action(PushButton*) {
  // What arrived before the press goes with the rest.
  showQueuedDeviceBytes();
  TesterTermField()->setScrollPosition(1);
  TesterTermField()->setText(QString());
}
