// What the handlers learn about the keyboard and mouse: the key as a one-character string, the menu-shortcut modifier, contextual clicks.
#pragma once

#include <QString>

class QKeyEvent;
class QMouseEvent;

namespace ui {

// The key of a key press as KeyDown handlers receive it: the typed character, or for keys that
// type none a control character (Return 13, Enter 3, Tab 9, Backspace 8, Escape 27, Delete 127,
// Left 28, Right 29, Up 30, Down 31, Home 1, End 4, Page Up 11, Page Down 12); with the Ctrl key
// held, the letter or digit itself ("c" for Ctrl+C). Empty for a key that raises no KeyDown
// (a lone modifier).
QString keyText(const QKeyEvent* event);

// Whether the menu-shortcut modifier (Ctrl) is held: during a KeyDown or MouseDown handler, as
// that event carried it; otherwise as the keyboard is now.
bool menuShortcutKeyDown();

// Whether the mouse press a MouseDown handler is running for is a contextual click (the right
// button). False outside MouseDown.
bool isContextualClick();

// Whether a mouse button is held down now.
bool mouseButtonDown();

// Marks the key or mouse event whose handler runs, for the two queries above.
class InputScope {
public:
  explicit InputScope(const QKeyEvent* event);
  explicit InputScope(const QMouseEvent* event);
  ~InputScope();
  InputScope(const InputScope&) = delete;
  InputScope& operator=(const InputScope&) = delete;

private:
  int m_previousModifiers;
  int m_previousContextual;
};

}  // namespace ui
