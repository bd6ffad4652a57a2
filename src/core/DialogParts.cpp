// Shared parts of the program's small windows.
#include "core/DialogParts.h"

#include <QPushButton>

void setPushButtonHeights(QWidget* window, int height) {
  for (QPushButton* button : window->findChildren<QPushButton*>()) {
    QRect rect = button->geometry();
    rect.setHeight(height);
    button->setGeometry(rect);
  }
}
