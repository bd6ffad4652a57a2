// KeyDown sees every key first, the Tab key included, and a consumed key goes no further.
#include "ui/TextField.h"

#include <QKeyEvent>

// Adapts a line edit to the shared control behaviour, with layout codes turned into Qt alignment
// flags. A key press enters through event(), which offers Tab and Backtab to raiseKeyDown();
// keyPressEvent() offers the rest. Whatever is not consumed carries on into QLineEdit, and focus
// signals go out after QLineEdit has handled the change.
Qt::Alignment ui::fieldAlignment(int code) {
  switch (code) {
    case 2: return Qt::AlignHCenter | Qt::AlignVCenter;
    case 3: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

TextField::TextField() : Control(this) {
  connect(this, &QLineEdit::textChanged, this, &TextField::TextChange);
}

void TextField::setAlignmentCode(int code) { setAlignment(ui::fieldAlignment(code)); }

void TextField::setTextColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Text, color);
  setPalette(p);
}

void TextField::setBackColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Base, color);
  setPalette(p);
}

// QLineEdit::selectionStart() gives -1 with nothing selected, so the caret position stands in.
int TextField::selStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

void TextField::setSelStart(int start) { setCursorPosition(start); }

int TextField::selLength() const { return selectionLength(); }

void TextField::setSelLength(int length) { setSelection(selStart(), length); }

bool TextField::event(QEvent* event) {
  // Tab and Backtab never reach keyPressEvent: the focus moves first.
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && raiseKeyDown(key)) {
      event->accept();
      return true;
    }
  }
  return QLineEdit::event(event);
}

void TextField::keyPressEvent(QKeyEvent* event) {
  // A Tab refused in event() can still arrive here when no focus change takes it; skipping it
  // avoids raising KeyDown twice.
  if (event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab && raiseKeyDown(event)) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void TextField::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  emit GotFocus();
}

void TextField::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  emit LostFocus();
}
