// The main window's place and size measured on its content area below the menu bar.
#include "app/Window1.h"

#include "ui/Form.h"

namespace {
int menuBarHeight(const QMainWindow& window) {
  const QWidget* bar = window.menuWidget();
  if (!bar || bar->isHidden()) return 0;
  return bar->isVisible() ? bar->height() : bar->sizeHint().height();
}
}  // namespace

QRect Window1::contentGeometry() const {
  const QRect frame = geometry();
  return QRect(QPoint(frame.left(), frame.top() + menuBarHeight(*this)), m_form->contentSize());
}

void Window1::setContentGeometry(const QRect& rect) {
  m_form->setContentSize(rect.size());
  setGeometry(QRect(QPoint(rect.left(), rect.top() - menuBarHeight(*this)), size()));
}
