// Asking the amplifier what it runs, comparing that with the newest local image, and announcing newer firmware.
#include "core/App.h"
#include "core/Globals.h"
#include "firmware/DeviceReport.h"
#include "firmware/FirmwareWindowPart.h"
#include "firmware/MessageWindow.h"
#include "link/LinkState.h"
#include "link/PortPage.h"
#include "link/RadioState.h"
#include "platform/Beep.h"
#include "platform/Format.h"
#include "platform/ModalMessage.h"
#include "platform/Numbers.h"
#include "ui/FormKit.h"

namespace {

using DeviceReport::kNoDevice;
using DeviceReport::kNoRevision;

bool isPlaceholder(const QString& revision) {
  return revision.compare(QLatin1String(kNoRevision), Qt::CaseInsensitive) == 0 ||
         revision.compare(QLatin1String(kNoDevice), Qt::CaseInsensitive) == 0;
}

QString speedText(const char* pattern) { return formatPattern(Globals::m_dwBaudRate, QLatin1String(pattern)); }

}  // namespace

namespace DeviceReport {

// Returns true when the device was turned away, after resetting the revision text, the title and
// the controls. False does not mean identified: a device in the boot loader, or one that does not
// answer, also passes, because the model is only questioned while main firmware runs.
bool rejectUnidentified(Window1Controls& window) {
  if (!Globals::firmwareStateIs("Main") || window.isQLX3742()) return false;
  showModalMessage(QStringLiteral("Connected device does not appear\n to be an Brantoke QLX3742"));
  Globals::SetStatusText(QStringLiteral("Connected device does not appear to be an Brantoke QLX3742"), false);
  window.MCUinstalledText()->setText(QLatin1String(kNoRevision));
  window.self().setWindowTitle(plainTitle());
  window.UIElementsEnable(false);
  return true;
}

// Writes at most one line. With main firmware running and withMainFirmware false it writes
// nothing, and so it does for a state other than these three.
void writeStateLine(bool withMainFirmware) {
  if (Globals::firmwareStateIs("Unknown")) {
    Globals::SetStatusText(QStringLiteral("QLX3742 is not responding."), false);
  } else if (Globals::firmwareStateIs("BootLoader")) {
    Globals::SetStatusText(
        QStringLiteral("QLX3742 waiting for firmware load. Serial port speed ") + speedText("######") + " bit/s",
        false);
  } else if (Globals::firmwareStateIs("Main") && withMainFirmware) {
    const QString revision = QStringLiteral("QLX3742 MCU revision ") + Globals::m_strMcuVersion;
    if (Globals::m_Networked)
      Globals::SetStatusText(revision + ". Network " + Globals::m_IP + ':' + QString::number(Globals::m_PortNum) + '.',
                             false);
    else
      Globals::SetStatusText(revision + ". Serial port speed " + speedText("#####") + " bps.", false);
  }
}

void enableSendByState(Window1Controls& window) {
  // A waiting boot loader is enough by itself, whatever the revision text says. Otherwise the
  // state must be known and the revision a real one, so a version left over from a device that
  // went silent does not enable the button.
  const bool enabled = Globals::firmwareStateIs("BootLoader") || (!isPlaceholder(Globals::m_strMcuVersion) && !Globals::firmwareStateIs("Unknown"));
  window.SendQLX3742Button()->setEnabled(enabled);
}

}  // namespace DeviceReport

bool FirmwareWindowPart::CheckQLX3742Version() {
  // The probe goes first because the steps below work from the state and revision held in Globals.
  const bool found = RadioState::Refresh(DeviceReport::kProbeRetries);
  if (DeviceReport::rejectUnidentified(*this)) return false;
  DeviceReport::writeStateLine(true);
  DeviceReport::enableSendByState(*this);
  if (found) {
    MCUinstalledText()->setText(Globals::m_strMcuVersion);
    self().setWindowTitle(DeviceReport::connectedTitle(*this));
  } else if (!mStartup) {
    MCUinstalledText()->setText(QLatin1String(kNoDevice));
  }
  return found;
}

// Compares the two texts shown in the window, not the values in Globals, so both must be up to
// date before the call. Installed 103 against available 104 counts as newer; equal numbers do not.
void FirmwareWindowPart::CheckNewVersion() {
  const QString installed = MCUinstalledText()->text();
  const QString available = MCUavailableText()->text();
  const bool newer = !isPlaceholder(installed) && readNumber(available) > readNumber(installed);
  if (!newer || Globals::firmwareStateIs("Unknown")) return;
  // The beep and the modal notice need running main firmware and are held back while mStartup is
  // set. In the other cases, such as a waiting boot loader, the status line below is the only
  // announcement.
  if (Globals::firmwareStateIs("Main") && !mStartup) {
    systemBeep();
    MessageWindow::showNotice();
  }
  Globals::SetStatusText(QStringLiteral("New firmware is available for your QLX3742"), false);
}

void FirmwareWindowPart::GetRevisions() {
  GetRevButton()->setEnabled(false);
  Checklocalfiles();
  // The result can be ignored: a rejected device leaves a placeholder as the installed text, and
  // CheckNewVersion() stops at that.
  CheckQLX3742Version();
  CheckNewVersion();
  GetRevButton()->setEnabled(true);
}
