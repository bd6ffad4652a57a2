// The Port page's choice of serial port: the menu of the platform's ports, the typed device path and the refresh.
#include <QSignalBlocker>

#include "link/DataIO.h"
#include "link/LinkMessages.h"
#include "link/LinkState.h"
#include "link/LinkWindowPart.h"
#include "link/PortPage.h"
#include "platform/SerialPorts.h"
#include "platform/Waits.h"
#include "ui/FormKit.h"

namespace {

constexpr int kSerialMenuHeight = 30;

}  // namespace

QString portPageSerialPort(Window1Controls& window) {
  return window.PortCheck()->value() ? window.PortField()->text() : window.SerialPortMenu()->text();
}

bool reopenSerialLink(DataIO& link, const QString& path) {
  closeSerialLink(link);
  link.SerialPort = path;
  if (Globals::m_Networked) return true;
  if (link.Open()) return true;
  showLinkMessage(LinkMessageKind::Modal, QStringLiteral("Unable to open serial port ") + path);
  return false;
}

void closeSerialLink(DataIO& link) {
  if (!Globals::m_Networked) link.Close();
}

void LinkWindowPart::SerialPortMenu_Open(PopupMenu* sender) { sender->setHeight(kSerialMenuHeight); }

void LinkWindowPart::SerialPortMenu_Change(PopupMenu* sender) {
  if (mStartup) return;
  if (isBusy()) {
    // An exchange is running on the link: the choice waits until it has ended.
    const QSignalBlocker quiet(sender);
    sender->setListIndex(int(m_Port));
    return;
  }
  if (Globals::m_PortCheck) {
    PortCheck()->setValue(false);
    Globals::m_PortCheck = false;
  }
  m_Port = sender->listIndex();
  if (m_Port < 0) return;
  // The row the user saw, also when the platform's list has changed since it was built.
  m_portName = sender->list(int(m_Port));
  if (reopenSerialLink(*DataIO1(), m_portName)) PortCheck()->setValue(false);
}

void LinkWindowPart::SerialPortMenu_Close(PopupMenu* sender) { m_Port = sender->listIndex(); }

void LinkWindowPart::PortCheck_Action(CheckBox* sender) {
  if (isBusy() && !mStartup && sender->value() != Globals::m_PortCheck) {
    const QSignalBlocker quiet(sender);
    sender->setValue(Globals::m_PortCheck);
    return;
  }
  Globals::m_PortCheck = sender->value();
  if (sender->value() && !mStartup) {
    const QString path = PortField()->text();
    if (path.isEmpty()) return;
    reopenSerialLink(*DataIO1(), path);
    return;
  }
  closeSerialLink(*DataIO1());
}

void LinkWindowPart::PortCheck_Open(CheckBox*) {}

void LinkWindowPart::PortField_Open(TextField*) {}

void LinkWindowPart::PortField_TextChange(TextField* sender) {
  bPortFieldChange = true;
  Globals::m_PortField = sender->text();
}

void LinkWindowPart::PortField_LostFocus(TextField* sender) {
  // An edit made while an exchange runs is applied when the field next loses the focus.
  if (!bPortFieldChange || isBusy()) return;
  if (PortCheck()->value() && !mStartup) {
    const QString path = sender->text();
    if (path.isEmpty()) return;
    reopenSerialLink(*DataIO1(), path);
    bPortFieldChange = false;
    return;
  }
  closeSerialLink(*DataIO1());
  bPortFieldChange = false;
}

void LinkWindowPart::RefreshPortButton_Action(PushButton*) {
  if (isBusy()) return;
  PopupMenu* menu = SerialPortMenu();
  menu->deleteAllRows();
  mStartup = true;
  // The list is asked again before every row: a port that comes or goes meanwhile moves the end.
  for (int i = 0;; ++i) {
    const QStringList ports = serialPortNames();
    if (i >= ports.size()) break;
    menu->addRow(ports[i], ports[i]);
  }
  mStartup = false;
  // A chosen row beyond the new list is no choice; the link is then left as it is.
  if (m_Port >= menu->listCount()) m_Port = -1;
  menu->setListIndex(int(m_Port));
}

void LinkWindowPart::DisplayStatus_Open(Label*) {}
