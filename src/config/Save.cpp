// The configuration save: the whole configuration memory, 64 bytes per read, into a file that ends in its CRC line.
#include <QDir>
#include <QFileInfo>

#include "config/ConfigFile.h"
#include "config/ConfigSeams.h"
#include "config/ConfigState.h"
#include "config/ProgressWin.h"
#include "config/SaveRestoreConfig.h"
#include "config/SaveRestoreState.h"
#include "core/Globals.h"
#include "core/Window1Controls.h"
#include "link/DataIO.h"
#include "link/LinkState.h"
#include "platform/ModalMessage.h"
#include "platform/SafeWrite.h"
#include "platform/SharedInstance.h"
#include "platform/Waits.h"
#include "ui/FormKit.h"

namespace SaveRestoreConfig {

bool SaveEEPROMData();

namespace {

// Has to stay a multiple of kBlock, since SaveEEPROMData reads whole blocks only: 0x40000 / 64
// gives 4096 reads, the last at 0x3FFC0.
constexpr quint32 kMemorySize = 0x40000;
constexpr quint8 kBlock = 64;
constexpr int kAfterConfigFlushMs = 200;

// The file named in a failure: the system's reason for it follows.
QString failedFile(const QString& path, const QString& reason) {
  return QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason;
}

}  // namespace

bool Save() {
  Globals::m_dwCrc32 = 0;
  m_ErrorText.clear();
  const QString suggested = CreateTimeStampedFilename();
  const QString path = chooseSaveFile(Globals::m_ConfigFolderPath, suggested);
  if (path.isEmpty()) return false;
  // Remembered as soon as a path is chosen, even if the save then fails; Restore opens its file
  // dialog in the same folder.
  Globals::m_ConfigFolderPath = QFileInfo(path).absolutePath() + u'/';

  bool result = false;
  QString reason;
  // Tested before the amplifier is asked for anything, so an unwritable target fails at once and
  // not after 4096 reads.
  if (!canWriteFileSafely(path, &reason)) {
    m_ErrorText = QStringLiteral("Error creating file. ") + failedFile(path, reason);
  } else if (!Globals::firmwareStateIs("Main")) {
    m_ErrorText = QStringLiteral("QLX3742 is not running its main firmware.");
  } else {
    filestream = QByteArray();
    BusyScope busy;
    Globals::SetStatusText(QStringLiteral("Saving QLX3742 Configuration"), false);
    ProgressWin* window = ProgressWin::instance();
    window->StaticText1()->setText(QStringLiteral("Saving QLX3742 Configuration"));
    window->ProgressBar1()->setBarValue(0);
    window->placeOverMainWindow();
    window->StaticText1()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    window->setWindowTitle(QStringLiteral("Saving Configuration"));
    window->showOverMain();
    window->repaint();

    result = SaveCreationTime();
    if (result) {
      if (DataIO* link = DataIO::shared()) link->Write(QStringLiteral("^cf;"));
      runEventsFor(kAfterConfigFlushMs);
    }
    // The && chain stops at the first step that fails, so m_ErrorText still holds that step's
    // reason for the status line below.
    result = result && SaveQLX3742UtilVersionInfo() && SaveFirmwareRevisionInfo() && SaveQLX3742SerialNumber() &&
             SaveEEPROMData();
    // The file reaches the disk whole, or not at all; when it cannot, the log line says why.
    if (result) {
      result = writeFileSafely(path, *filestream, &reason);
      if (!result) m_ErrorText = failedFile(path, reason);
    }
    filestream.reset();
  }

  // Success is tested first: a Cancel pressed after the last poll in SaveEEPROMData does not undo
  // a finished save. A cancelled save also returns false, so it is told apart before m_ErrorText
  // is shown.
  if (result)
    Globals::SetStatusText(QStringLiteral("Configuration was saved"), false);
  else if (ProgressWin::cancelRequested())
    Globals::SetStatusText(QStringLiteral("Configuration Save was canceled"), false);
  else
    Globals::SetStatusText(QStringLiteral("Configuration was not saved - ") + m_ErrorText, false);
  // Closed only now because cancelRequested() above reads the open window and gives false once it
  // is gone.
  if (ProgressWin* window = ProgressWin::existing()) window->closeWindow();
  return result;
}

bool SaveEEPROMData() {
  // Set up front so that each early return below leaves a reason behind, a failed read included.
  m_ErrorText = QStringLiteral("Error writing EEPROM Data.");
  ProgressWin* window = ProgressWin::existing();
  if (window) window->ProgressBar1()->setBarMaximum(int(kMemorySize));
  quint32 address = 0;
  qint64 remaining = kMemorySize;
  while (remaining > 0) {
    if (ProgressWin::cancelRequested()) return false;
    remaining -= kBlock;
    const QString command = FormatERCommand(address, kBlock);
    const QString reply = SendCommandGetResponse(command);
    if (!IsReadReplyValid(command, kBlock, reply)) {
      showModalMessage(QStringLiteral("*Unable to read EEPROM address ") + Hex32(address));
      return false;
    }
    // The data starts at character 13, after "^er", 8 address digits and 2 count digits. For 64
    // bytes that is 128 digits; the check byte and ";" that follow are left out.
    if (!WriteLine(QStringLiteral("MEM4 ") + Hex32(address) + u' ' + Globals::Hex2(kBlock) + u' ' +
                   reply.mid(13, 2 * kBlock)))
      return false;
    // Looked up again on each round, since the exchange runs events while it waits.
    if ((window = ProgressWin::existing())) {
      window->ProgressBar1()->setBarValue(window->ProgressBar1()->barValue() + kBlock);
      window->repaintNow();
    }
    address += kBlock;
  }
  // Must come last: the restore takes a file without this line as incomplete, and a MEM4 line
  // after it clears m_fCrcVerified.
  return WriteLine(CrcLineText());
}

}  // namespace SaveRestoreConfig
