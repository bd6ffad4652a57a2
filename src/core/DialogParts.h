// What the program's small windows share: the shared instance and their push buttons' height.
#pragma once

#include <QDialog>

#include "platform/SharedInstance.h"

class QPoint;
class QRect;
class QSize;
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

// Places the dialog where place (placedUnderTitle, centredOn) puts a window of its size over the
// main window's content area, moved inside the free area of the main window's screen no further
// than needed. Does nothing while there is no main window.
void placeOverMainWindow(QWidget* dialog, QPoint (*place)(const QRect& main, const QSize& size));

// Gives every push button of the window the height, keeping its top.
void setPushButtonHeights(QWidget* window, int height);
