// The message box and Window1.MyMsgBox, the one way every subsystem shows a notice.
#include "core/MyMsgBoxWin.h"

#include <vector>

#include "core/DialogParts.h"
#include "core/Pictures.h"
#include "core/Window1Controls.h"
#include "platform/Placement.h"
#include "ui/FormKit.h"

namespace {

using ui::Event;
using ui::Kind;
using ui::on;
using W = MyMsgBoxWin;

constexpr QSize kBoxSize(382, 137);
constexpr int kButtonHeight = 30;

std::vector<ControlRecord> messageLayout() {
  return {
      {.name = "Canvas1", .kind = Kind::Canvas, .box = {20, 41, 48, 48}, .transparent = true,
       .backdrop = [] { return icon48_nomask(); }},
      {.name = "MyMsgBoxText", .kind = Kind::Label, .box = {88, 41, 266, 76}, .bold = true, .alignTop = true,
       .multiline = true, .textColor = 0x000000},
      {.name = "PushButton1", .kind = Kind::PushButton, .box = {274, 105, 80, 20}, .text = "OK",
       .events = {on(Event::Action, &W::PushButton1_Action)}},
  };
}

}  // namespace

MyMsgBoxWin* MyMsgBoxWin::instance() { return sharedDialog<MyMsgBoxWin>(); }

MyMsgBoxWin::MyMsgBoxWin()
    : QDialog(&Window1Controls::instance()->self(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowCloseButtonHint) {
  setWindowTitle(QString());
  m_form = new Form(this, this, kBoxSize);
  // Its message is drawn black: the window keeps the light look under a dark desktop theme.
  ui::keepLightLook(this);
  m_form->setWindowHandlers({.open = [this] { Event_Open(); }, .cancelClose = {}, .close = {}});
  m_form->setContentSize(kBoxSize);
  setFixedSize(kBoxSize);
  m_form->build(messageLayout(), this);
  m_form->applyTabOrder();
  publishUntilClosed(this);
  m_form->open();
}

ControlRegistry& MyMsgBoxWin::controls() { return m_form->registry(); }

Canvas* MyMsgBoxWin::Canvas1() { return controls().get<Canvas>(QStringLiteral("Canvas1")); }
Label* MyMsgBoxWin::MyMsgBoxText() { return controls().get<Label>(QStringLiteral("MyMsgBoxText")); }
PushButton* MyMsgBoxWin::PushButton1() { return controls().get<PushButton>(QStringLiteral("PushButton1")); }

void MyMsgBoxWin::PushButton1_Action(PushButton*) { reject(); }

void MyMsgBoxWin::Event_Open() {
  for (PushButton* pushButton : controls().all<PushButton>()) pushButton->setHeight(kButtonHeight);
  // Centred on the main window where it stands now; a box the user moves later stays put.
  placeOverMainWindow(this, centredOn);
}

void Window1Controls::MyMsgBox(const QString& message) {
  MyMsgBoxWin* box = MyMsgBoxWin::instance();
  box->MyMsgBoxText()->setText(message);
  box->show();
  box->raise();
  box->activateWindow();
}
