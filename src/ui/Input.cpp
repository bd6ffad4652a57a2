// Key strings and the modifier and click state of the event being handled.
#include "ui/Input.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace ui {
namespace {

// Distinct from 0, which is a real state: an event that carried no modifiers.
constexpr int kNoEvent = -1;
int s_modifiers = kNoEvent;   // modifiers of the event being handled, or kNoEvent
int s_contextual = kNoEvent;  // 1 when that event is a contextual click

// An empty result tells keyText() that the key has no fixed character. Shift+Tab arrives as
// Key_Backtab and gives the same 9 as Tab.
QString controlCharacter(int key) {
  switch (key) {
    case Qt::Key_Return: return QString(QChar(13));
    case Qt::Key_Enter: return QString(QChar(3));
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return QString(QChar(9));
    case Qt::Key_Backspace: return QString(QChar(8));
    case Qt::Key_Escape: return QString(QChar(27));
    case Qt::Key_Delete: return QString(QChar(127));
    case Qt::Key_Left: return QString(QChar(28));
    case Qt::Key_Right: return QString(QChar(29));
    case Qt::Key_Up: return QString(QChar(30));
    case Qt::Key_Down: return QString(QChar(31));
    case Qt::Key_Home: return QString(QChar(1));
    case Qt::Key_End: return QString(QChar(4));
    case Qt::Key_PageUp: return QString(QChar(11));
    case Qt::Key_PageDown: return QString(QChar(12));
    default: return {};
  }
}

}  // namespace

QString keyText(const QKeyEvent* event) {
  const int key = event->key();
  // Looked up before the event's text, which would not tell Enter (3) from Return (13).
  QString control = controlCharacter(key);
  if (!control.isEmpty()) return control;
  // With Ctrl held, the event's text can be a control character: Ctrl+C would give 3, the same as
  // Enter. The key code 67 is used instead and gives "c", also with Shift held.
  if ((event->modifiers() & Qt::ControlModifier) &&
      ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)))
    return QString(QChar(key)).toLower();
  const QString typed = event->text();
  return typed.isEmpty() ? QString() : typed.left(1);
}

bool menuShortcutKeyDown() {
  const int modifiers = s_modifiers != kNoEvent ? s_modifiers : int(QGuiApplication::keyboardModifiers());
  return modifiers & Qt::ControlModifier;
}

bool isContextualClick() { return s_contextual == 1; }

bool mouseButtonDown() { return QGuiApplication::mouseButtons() != Qt::NoButton; }

InputScope::InputScope(const QKeyEvent* event)
    : m_previousModifiers(s_modifiers), m_previousContextual(s_contextual) {
  s_modifiers = int(event->modifiers());
  // A key event has no click state, so a key handler running inside a right click's handler sees
  // false.
  s_contextual = kNoEvent;
}

InputScope::InputScope(const QMouseEvent* event)
    : m_previousModifiers(s_modifiers), m_previousContextual(s_contextual) {
  s_modifiers = int(event->modifiers());
  s_contextual = event->button() == Qt::RightButton ? 1 : 0;
}

// Restores the outer event's state instead of clearing it, so a handler that sets off another
// event finds its own state again. Scopes must therefore end in reverse order, as local variables
// do.
InputScope::~InputScope() {
  s_modifiers = m_previousModifiers;
  s_contextual = m_previousContextual;
}

}  // namespace ui
