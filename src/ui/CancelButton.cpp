// Escape is caught on its way up to the window, before a dialog would take it for closing.
#include "ui/CancelButton.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include "ui/PushButton.h"

namespace {

class EscapePresses : public QObject {
public:
  EscapePresses(PushButton* button, QObject* window) : QObject(window), m_button(button) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
    if (m_button && m_button->isEnabled() && m_button->isVisibleTo(m_button->window())) m_button->click();
    key->accept();
    return true;
  }

private:
  QPointer<PushButton> m_button;
};

}  // namespace

void ui::setCancelButton(PushButton* button) {
  QWidget* window = button->window();
  window->installEventFilter(new EscapePresses(button, window));
}
