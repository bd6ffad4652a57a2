// Shared parts of the program's small windows.
#include "core/DialogParts.h"

#include <QPushButton>

#include "core/Window1Controls.h"
#include "platform/Placement.h"

void placeOverMainWindow(QWidget* dialog, QPoint (*place)(const QRect& main, const QSize& size)) {
  const Window1Controls* window = Window1Controls::existing();
  if (!window) return;
  const QRect main = window->contentGeometry();
  // The dialog keeps its size and only moves, so it must have its final size before this call.
  dialog->setGeometry(keptOnScreenOf(QRect(place(main, dialog->size()), dialog->size()), main));
}

void setPushButtonHeights(QWidget* window, int height) {
  // The search goes through nested child widgets too, so buttons inside containers also change.
  for (QPushButton* button : window->findChildren<QPushButton*>()) {
    QRect rect = button->geometry();
    rect.setHeight(height);
    button->setGeometry(rect);
  }
}
