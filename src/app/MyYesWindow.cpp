// The question box.
#include "app/MyYesWindow.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "app/DialogParts.h"
#include "app/Window1.h"

namespace {
constexpr QSize kBoxSize(509, 185);
// The buttons are laid out 20 high and given this height on opening. From y 157 a button of 25
// ends at 182, inside the box's 185.
constexpr int kButtonHeight = 25;
}  // namespace

MyYesWindow* MyYesWindow::instance() { return sharedDialog<MyYesWindow>(); }

MyYesWindow::MyYesWindow()
    : QDialog(Window1::instance(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowCloseButtonHint) {
  setWindowTitle(QString());
  setFixedSize(kBoxSize);
  m_group = new QGroupBox(this);
  m_group->setGeometry(7, 24, 495, 121);
  m_group->setFont(systemFont());
  m_about = addLabel(this, QString(), QRect(80, 89, 410, 48), systemFont(), true);
  m_question = addLabel(this, QString(), QRect(80, 39, 410, 48), systemFont(14, true), true);
  m_canvas = addIconCanvas(this, QRect(14, 39, 48, 48));
  m_yes = addPushButton(this, QStringLiteral("Yes"), QRect(318, 157, 80, 20));
  m_cancel = addPushButton(this, QStringLiteral("Cancel"), QRect(410, 157, 80, 20));
  // Tab moves from Cancel to Yes, although Yes was created first.
  setTabOrder(m_cancel, m_yes);
  connect(m_yes, &QPushButton::clicked, this, &MyYesWindow::YesButton_Action);
  connect(m_cancel, &QPushButton::clicked, this, &MyYesWindow::CancelButton_Action);
  publishUntilClosed(this);
  Event_Open();
}

void MyYesWindow::YesButton_Action() {
  // The answer goes to the main window before accept() ends the modal loop, because the caller
  // reads it there once exec() returns.
  Window1::instance()->m_MyYesWindowResponse = true;
  accept();
}

// Escape and the close box come here too, through reject(): the answer stays False.
void MyYesWindow::CancelButton_Action() { reject(); }

void MyYesWindow::Event_Open() {
  setPushButtonHeights(this, kButtonHeight);
  // Cleared on opening, so a "Yes" given to an earlier box cannot count for this one; from here
  // only YesButton_Action() sets it.
  Window1::instance()->m_MyYesWindowResponse = false;
}

void MyYesWindow::Event_Activate() { m_cancel->setFocus(Qt::ActiveWindowFocusReason); }

// The base class handles the activation first, then Cancel takes the focus. This repeats whenever
// the window becomes active again, so the space bar presses Cancel until the user moves on.
bool MyYesWindow::event(QEvent* event) {
  const bool handled = QDialog::event(event);
  if (event->type() == QEvent::WindowActivate) Event_Activate();
  return handled;
}
