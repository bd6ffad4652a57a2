// What the program's small windows share: the shared instance, the system font, buttons, labels and icon canvases.
#pragma once

#include <QDialog>
#include <QFont>
#include <QRect>
#include <QString>

#include "platform/SharedInstance.h"

class QLabel;
class QPushButton;
class QWidget;

// The shared dialog of class W: the open one, or a new one whose constructor has published it
// (publishUntilClosed) and run its open handler; nullptr when that handler closed it again.
template <class W>
W* sharedDialog() {
  if (W* open = SharedInstance<W>::existing()) return open;
  new W();
  return SharedInstance<W>::existing();
}

// Publishes the dialog as the shared instance of its class until it closes, however it closes;
// the object itself goes later, outside any nested event loop.
template <class W>
void publishUntilClosed(W* dialog) {
  SharedInstance<W>::publish(dialog);
  QObject::connect(dialog, &QDialog::finished, dialog, [dialog] {
    SharedInstance<W>::forget(dialog);
    dialog->deleteLater();
  });
}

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
