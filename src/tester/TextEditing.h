// The clipboard edits of the terminal and the macro command fields, their context menus and their Ctrl shortcuts.
#pragma once

#include <QString>

class QMenu;
class QWidget;
class TextArea;
class TextField;

namespace textedit {

enum class Edit { Cut, Copy, Paste, Delete, SelectAll };

// Cut and Copy put the selected text on the clipboard, Cut and Delete remove it; without a
// selection these three do nothing. Paste puts the clipboard's text, line breaks made blanks,
// in place of the selection (or at the caret); a clipboard without text changes nothing.
// The terminal is read-only for typing, yet these edits do change it; it takes no Paste.
void apply(TextArea* area, Edit edit);
void apply(TextField* field, Edit edit);

// Whether the clipboard holds any text.
bool clipboardHasText();

// The terminal's menu: "Copy", "Cut", "Delete", enabled only while text is selected.
QMenu* terminalMenu(TextArea* terminal, QWidget* parent);
// A command field's menu: "Cut", "Copy", "Paste", "Delete", a separator, "Select All"; the
// first, second and fourth need a selection, "Paste" text on the clipboard.
QMenu* commandFieldMenu(TextField* field, QWidget* parent);

// Shows the menu at the mouse, waits for the choice (which its items apply) and disposes of it.
void popUp(QMenu* menu);

// A key pressed with Ctrl, letter case ignored: "a" selects all, "c" copies, "x" cuts; a text
// field also takes "v" (paste). Returns whether the key was one of these.
bool shortcut(TextArea* area, const QString& key);
bool shortcut(TextField* field, const QString& key);

}  // namespace textedit
