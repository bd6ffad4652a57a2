// Both kinds of text control get the same edits; the terminal's selection is read through the kit so its line ends come out as "\n".
#include "tester/TextEditing.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QMenu>
#include <QPointer>
#include <functional>

#include "platform/OneLine.h"
#include "platform/Waits.h"
#include "ui/TextArea.h"
#include "ui/TextField.h"

namespace textedit {
namespace {

// Menu items and Ctrl shortcuts both end in the two apply overloads, so an edit behaves alike
// however it is asked for. The menu builders decide which items are enabled and bind each one to
// the control by plain pointer, so the control must outlive the menu. popUp then runs a built menu
// to its end and disposes of it.
QClipboard* clipboard() { return QApplication::clipboard(); }

// The menu is the connection's context object, so act goes when the menu does. enabled is fixed
// here and does not follow later changes of the selection.
void addItem(QMenu* menu, const char* caption, bool enabled, std::function<void()> act) {
  QAction* action = menu->addAction(QLatin1String(caption));
  action->setEnabled(enabled);
  QObject::connect(action, &QAction::triggered, menu, std::move(act));
}

bool is(const QString& key, char letter) {
  return key.compare(QString(QLatin1Char(letter)), Qt::CaseInsensitive) == 0;
}

}  // namespace

void apply(TextArea* area, Edit edit) {
  if (!area) return;
  if (edit == Edit::SelectAll) {
    area->selectAll();
    return;
  }
  if (edit == Edit::Paste || area->selLength() == 0) return;
  // Cut passes both tests, so the copy must come before the removal; Copy passes only this one,
  // Delete only the next.
  if (edit != Edit::Delete) clipboard()->setText(area->selText());
  if (edit != Edit::Copy) area->deleteSelection();
}

void apply(TextField* field, Edit edit) {
  if (!field) return;
  switch (edit) {
    case Edit::SelectAll: field->selectAll(); return;
    case Edit::Paste:
      // Inserting an empty text would still remove the selection, hence the check first.
      if (clipboardHasText()) field->insert(oneLine(clipboard()->text()));
      return;
    default: break;
  }
  // Without a selection, del() would remove the character after the caret.
  if (!field->hasSelectedText()) return;
  if (edit != Edit::Delete) clipboard()->setText(field->selectedText());
  if (edit != Edit::Copy) field->del();
}

bool clipboardHasText() { return !clipboard()->text().isEmpty(); }

QMenu* terminalMenu(TextArea* terminal, QWidget* parent) {
  auto* menu = new QMenu(parent);
  const bool selected = terminal->selLength() > 0;
  addItem(menu, "Copy", selected, [terminal] { apply(terminal, Edit::Copy); });
  addItem(menu, "Cut", selected, [terminal] { apply(terminal, Edit::Cut); });
  addItem(menu, "Delete", selected, [terminal] { apply(terminal, Edit::Delete); });
  return menu;
}

QMenu* commandFieldMenu(TextField* field, QWidget* parent) {
  auto* menu = new QMenu(parent);
  const bool selected = field->hasSelectedText();
  // A text field drops its selection when the menu takes the focus; each item acts on the
  // selection that the click found.
  const int start = field->selectionStart();
  const int length = field->selectionLength();
  const auto onSelection = [field, start, length](Edit edit) {
    return [field, start, length, edit] {
      // With nothing selected the start is -1 and the length 0; the caret then stays put, and
      // Paste goes in there.
      if (length > 0) field->setSelection(start, length);
      apply(field, edit);
    };
  };
  addItem(menu, "Cut", selected, onSelection(Edit::Cut));
  addItem(menu, "Copy", selected, onSelection(Edit::Copy));
  addItem(menu, "Paste", clipboardHasText(), onSelection(Edit::Paste));
  addItem(menu, "Delete", selected, onSelection(Edit::Delete));
  menu->addSeparator();
  addItem(menu, "Select All", true, onSelection(Edit::SelectAll));
  return menu;
}

void popUp(QMenu* menu) {
  // exec runs an event loop of its own, in which the menu's parent may be destroyed and take the
  // menu with it.
  QPointer<QMenu> guard(menu);
  {
    BusyScope busy;
    menu->exec(QCursor::pos());
  }
  if (guard) guard->deleteLater();
}

// True means the key was recognised, not that text changed: "c" without a selection still returns
// true. "v" is not handled here and gives false.
bool shortcut(TextArea* area, const QString& key) {
  if (is(key, 'a')) apply(area, Edit::SelectAll);
  else if (is(key, 'c')) apply(area, Edit::Copy);
  else if (is(key, 'x')) apply(area, Edit::Cut);
  else return false;
  return true;
}

bool shortcut(TextField* field, const QString& key) {
  if (is(key, 'v')) apply(field, Edit::Paste);
  else if (is(key, 'a')) apply(field, Edit::SelectAll);
  else if (is(key, 'c')) apply(field, Edit::Copy);
  else if (is(key, 'x')) apply(field, Edit::Cut);
  else return false;
  return true;
}

}  // namespace textedit
