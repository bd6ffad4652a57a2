// The new-firmware notice, built from its layout table.
#include "firmware/MessageWindow.h"
#include "platform/Placement.h"

#include <QCloseEvent>

#include "core/DialogParts.h"
#include "firmware/FirmwareFiles.h"
#include "firmware/FirmwareWindowPart.h"
#include "ui/FormKit.h"

namespace {

using ui::Event;
using ui::Kind;
using ui::on;
using W = MessageWindow;

// Sets the window, the form and the placement alike. The control boxes in records() are plain
// pixel positions inside it, so a smaller size needs new boxes: the Close button already reaches
// 244 + 70 = 314 of 333 across.
constexpr QSize kNoticeSize(333, 120);
constexpr QPoint kOffsetFromMainWindow(57, 125);
// Replaces the height of 20 given in the table when the window opens. The buttons start at 86, so
// they end at 86 + 30 = 116, just inside the window's 120.
constexpr int kButtonHeight = 30;

// The names are also the keys by which StaticText1(), PushButton1() and PushButton2() find their
// controls, so a name changed here must change there too.
std::vector<ControlRecord> records() {
  return {
      {.name = "StaticText1", .kind = Kind::Label, .box = {14, 35, 305, 20},
       .text = "New firmware is available for your QLX3742.", .alignment = 1},
      {.name = "PushButton1", .kind = Kind::PushButton, .box = {14, 86, 163, 20}, .text = "View Release Notes",
       .anchors = ui::AnchorRight | ui::AnchorBottom, .tabIndex = 3,
       .events = {on(Event::Action, &W::PushButton1_Action)}},
      {.name = "PushButton2", .kind = Kind::PushButton, .box = {244, 86, 70, 20}, .text = "Close",
       .anchors = ui::AnchorRight | ui::AnchorBottom, .tabIndex = 4,
       .events = {on(Event::Action, &W::PushButton2_Action)}},
  };
}

}  // namespace

void MessageWindow::showNotice() {
  MessageWindow* notice = sharedDialog<MessageWindow>();
  // The form's open handler sizes and places the window, so it must come before exec(), which
  // returns only once the notice has closed.
  notice->m_form->open();
  notice->exec();
}

MessageWindow::MessageWindow()
    : QDialog(&Window1Controls::instance()->self(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowCloseButtonHint) {
  setWindowTitle(QStringLiteral("QLX3742 New Firmware"));
  setFixedSize(kNoticeSize);
  m_form = new Form(this, this, kNoticeSize);
  m_form->setWindowHandlers({.open = [this] { Event_Open(); }, .cancelClose = {}, .close = {}});
  m_form->setContentSize(kNoticeSize);
  m_form->build(records(), this);
  m_form->applyTabOrder();
  publishUntilClosed(this);
}

Label* MessageWindow::StaticText1() { return m_form->registry().get<Label>(QStringLiteral("StaticText1")); }
PushButton* MessageWindow::PushButton1() { return m_form->registry().get<PushButton>(QStringLiteral("PushButton1")); }
PushButton* MessageWindow::PushButton2() { return m_form->registry().get<PushButton>(QStringLiteral("PushButton2")); }

void MessageWindow::Event_Open() {
  for (PushButton* button : m_form->registry().all<PushButton>()) button->setHeight(kButtonHeight);
  // Read at each opening, so the notice follows a main window that was moved. With the content's
  // corner at (100, 200) the notice is proposed at (157, 325), then adjusted to stay on screen.
  const QRect main = Window1Controls::instance()->contentGeometry();
  setGeometry(keptOnScreenOf(QRect(main.topLeft() + kOffsetFromMainWindow, kNoticeSize), main));
}

void MessageWindow::PushButton1_Action(PushButton*) { FirmwareFiles::openReleaseNotes(); }

void MessageWindow::PushButton2_Action(PushButton*) { close(); }

void MessageWindow::closeEvent(QCloseEvent* event) {
  m_form->handleClose(event);
  // QDialog's own handler hides the window and so ends exec(). It is skipped when the form has
  // refused the close, which keeps the notice open.
  if (event->isAccepted()) QDialog::closeEvent(event);
}
