// The Port page's choice between serial port and network, and the amplifier's network address and port.
#include <QSignalBlocker>

#include "core/EasyPrefs.h"
#include "link/DataIO.h"
#include "link/LinkState.h"
#include "link/LinkWindowPart.h"
#include "link/NetworkAddress.h"
#include "platform/Numbers.h"
#include "platform/Waits.h"
#include "ui/FormKit.h"

namespace {

// Keys the address field swallows: the small letters, then the marks (capitals are rejected
// with their small letters).
const QString kRejectedInAddress = QStringLiteral("abcdefghijklmnopqrstuvwxyz!@#$%^&*()_+=-`~:;\"'{[}]|\\?/<>,");
// The port field swallows the full stop too.
const QString kRejectedInPort = QStringLiteral(".") + kRejectedInAddress;

bool rejectsKey(const QString& rejected, const QString& key) {
  // A shortcut (Ctrl+V, Ctrl+C, ...) is no typed character.
  if (key.isEmpty() || ui::menuShortcutKeyDown()) return false;
  return rejected.contains(key.left(1), Qt::CaseInsensitive);
}

}  // namespace

void LinkWindowPart::NetworkCB_Action(CheckBox* sender) {
  const bool networked = sender->value();
  if (isBusy() && !mStartup && networked != Globals::m_Networked) {
    // An exchange is running on the link: the medium stays until it has ended.
    const QSignalBlocker quiet(sender);
    sender->setValue(Globals::m_Networked);
    return;
  }
  Globals::m_Networked = networked;
  QWidget* const networkControls[] = {PortLabel(), PortNumField(), IPLabel(), IPField()};
  QWidget* const serialControls[] = {SerialPortMenu(), PortCheck(), PortField(), RefreshPortButton()};
  for (QWidget* control : networkControls) control->setEnabled(networked);
  for (QWidget* control : serialControls) control->setEnabled(!networked);
  // The medium left behind stays as it is (an open port open, a connected socket connected):
  // the next link operation takes the chosen one, and only the connection test connects.
}

void LinkWindowPart::NetworkCB_Close(CheckBox*) { EasyPrefs::SetPrefBoolean(QStringLiteral("Network"), Globals::m_Networked); }

bool LinkWindowPart::IPField_KeyDown(TextField*, const QString& key) { return rejectsKey(kRejectedInAddress, key); }

void LinkWindowPart::IPField_TextChange(TextField* sender) { Globals::m_IP = sender->text(); }

void LinkWindowPart::IPField_LostFocus(TextField* sender) { InvalidIPLabel()->setVisible(!readIPv4Address(sender->text())); }

void LinkWindowPart::IPField_Close(TextField*) { EasyPrefs::SetPrefString(QStringLiteral("NetworkIP"), Globals::m_IP); }

bool LinkWindowPart::PortNumField_KeyDown(TextField*, const QString& key) { return rejectsKey(kRejectedInPort, key); }

void LinkWindowPart::PortNumField_TextChange(TextField* sender) { Globals::m_PortNum = readInteger(sender->text()); }

void LinkWindowPart::PortNumField_LostFocus(TextField* sender) {
  InvalidPortLabel()->setVisible(!isValidTcpPort(readNumber(sender->text())));
}

void LinkWindowPart::PortNumField_Close(TextField*) {
  EasyPrefs::SetPrefNumber(QStringLiteral("NetworkPort"), Globals::m_PortNum);
}
