// The message box and Window1.MyMsgBox, the one way every subsystem shows a notice.
#include "app/MyMsgBoxWin.h"

#include <QLabel>
#include <QPushButton>

#include "app/DialogParts.h"
#include "app/Window1.h"
#include "platform/Placement.h"

namespace {
constexpr QSize kBoxSize(382, 137);
constexpr int kButtonHeight = 30;
}  // namespace

MyMsgBoxWin* MyMsgBoxWin::instance() { return sharedDialog<MyMsgBoxWin>(); }

MyMsgBoxWin::MyMsgBoxWin()
    : QDialog(Window1::instance(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowCloseButtonHint) {
  setWindowTitle(QString());
  setFixedSize(kBoxSize);
  m_canvas = addIconCanvas(this, QRect(20, 41, 48, 48));
  m_text = addLabel(this, QString(), QRect(88, 41, 266, 76), systemFont(0, true), true);
  m_ok = addPushButton(this, QStringLiteral("OK"), QRect(274, 105, 80, 20));
  connect(m_ok, &QPushButton::clicked, this, &MyMsgBoxWin::PushButton1_Action);
  publishUntilClosed(this);
  Event_Open();
}

void MyMsgBoxWin::PushButton1_Action() { reject(); }

void MyMsgBoxWin::Event_Open() {
  setPushButtonHeights(this, kButtonHeight);
  // Centred on the main window where it stands now; a box the user moves later stays put.
  const QPoint corner = centredOn(Window1::instance()->contentGeometry(), size());
  setGeometry(QRect(corner, size()));
}

void Window1::MyMsgBox(const QString& message) {
  MyMsgBoxWin* box = MyMsgBoxWin::instance();
  box->MyMsgBoxText()->setText(message);
  box->show();
  box->raise();
  box->activateWindow();
}
