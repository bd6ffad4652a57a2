// The Firmware page's road into a firmware load: the send button and the modal load window.
#include "core/Globals.h"
#include "core/StatusLog.h"
#include "firmware/DeviceReport.h"
#include "firmware/FirmwareState.h"
#include "firmware/FirmwareWindowPart.h"
#include "firmware/LoadWindow.h"
#include "link/LinkState.h"
#include "platform/ModalMessage.h"
#include "platform/Waits.h"
#include "ui/FormKit.h"

void FirmwareWindowPart::SendQLX3742Button_Action(PushButton* sender) {
  // Pressed while another exchange waits on the link: that exchange keeps the link.
  if (isBusy()) return;
  PushButton* button = sender ? sender : SendQLX3742Button();
  // Tested before the button is disabled, so this return leaves it usable for a later press over
  // the serial port.
  if (Globals::m_Networked) {
    showModalMessage(QStringLiteral("Cannot update firmware over network. Must use serial to load firmware"));
    return;
  }
  button->setEnabled(false);
  // The model is checked only while main firmware runs; a device waiting in its boot loader goes
  // straight on to the load.
  if (Globals::firmwareStateIs("Main") && !isQLX3742()) {
    showModalMessage(QStringLiteral("Connected device does not appear\n to be an Brantoke QLX3742"));
    Globals::SetStatusText(QStringLiteral("Connected device does not appear to be an Brantoke QLX3742"), false);
    MCUinstalledText()->setText(QStringLiteral("N/A"));
    self().setWindowTitle(DeviceReport::plainTitle());
    UIElementsEnable(false);
    return;
  }
  // Looked up again at each press, ahead of the test for required files, since the folder may have
  // changed since the last check.
  Checklocalfiles();
  if (HasRequiredFiles()) {
    StatusLog::scrollToEnd(StatusField());
    Globals::SetStatusText(QStringLiteral("Loading firmware from ") + Globals::m_FolderPath, false);
    LoadMcu();
  } else {
    showModalMessage(QStringLiteral("A required firmware file is missing.\n\nCopy new files from Brantoke server."));
  }
  Globals::SetStatusText(QStringLiteral("Ready"), false);
  button->setEnabled(true);
  runEventsOnce();
}

bool FirmwareWindowPart::LoadMcu() {
  LoadWindow* window = LoadWindow::instance();
  // Blocks in the window's own event loop until it closes, so the caller writes "Ready" and
  // enables the button again only afterwards.
  window->exec();
  return true;
}
