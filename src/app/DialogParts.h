// What the program's small windows share: the shared instance, the system font, buttons, labels and icon canvases.
#pragma once

#include <QDialog>
#include <QFont>
#include <QPointer>
#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// One shared instance per window class. It is published before the window's open handler
// runs and forgotten as soon as the window closes (its object goes later, outside any nested
// event loop). instance() returns nullptr when the open handler closed the window again.
template <class W>
class SharedWindow {
public:
  static W* instance() {
    if (s_window) return s_window;
    W* window = new W();
    s_window = window;
    QObject::connect(window, &QDialog::finished, window, [window] {
      if (s_window == window) s_window = nullptr;
      window->deleteLater();
    });
    window->Event_Open();
    return s_window;
  }
  // The open window, or nullptr; never creates one.
  static W* existing() { return s_window; }

private:
  static inline QPointer<W> s_window;
};

// The "System" font: the application's default face; size 0 means the default pixel size 13.
QFont systemFont(int size = 0, bool bold = false);

// A push button at window coordinates that Return never presses unless it is made the default.
QPushButton* addPushButton(QWidget* window, const QString& caption, const QRect& rect);
// A label at window coordinates in black text, not selectable and taking no focus.
QLabel* addLabel(QWidget* window, const QString& text, const QRect& rect, const QFont& font, bool multiLine);
// A canvas at window coordinates that shows the program's icon and takes no focus.
QLabel* addIconCanvas(QWidget* window, const QRect& rect);

// Gives every push button of the window the height, keeping its top.
void setPushButtonHeights(QWidget* window, int height);

// Shrinks a fixed caption's font by the least that makes its text fit its box.
void fitCaption(QLabel* label);
// Whether the label's text fits its box at its font (wrapped when the label wraps).
bool captionFits(const QLabel* label);
