// The configuration restore: the whole file verified in a first pass, its lines from 0x100 to 0x38000 written in a second, then the amplifier reset.
#include <QFile>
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
#include "platform/SharedInstance.h"
#include "platform/Waits.h"
#include "ui/FormKit.h"

namespace SaveRestoreConfig {

bool RestoreData(bool write);
bool DoMemLine(bool write);

namespace {

constexpr quint32 kFirstWritten = 0x100;
constexpr quint32 kLastWritten = 0x38000;
constexpr quint8 kBlock = 64;
constexpr int kAfterConfigFlushMs = 200;
constexpr int kAfterResetMs = 100;
// Pass 2's bar runs to the lines pass 1 read less this: for a complete file (4103 lines, 3581 of
// them written) two steps more than the writes, so the bar ends just short of full.
constexpr qint64 kLinesNotWritten = 520;

const QString kExtension = QStringLiteral("QLX3742Config");

constexpr int kBlocksWritten = int((kLastWritten - kFirstWritten) / kBlock + 1);  // 3581
// A saved file is 602,458 bytes. Anything far larger, or anything that is not a plain file (a
// device, a pipe), is no configuration file and is not read: it might never end.
constexpr qint64 kLargestFile = 4 * 1024 * 1024;

bool mayBeConfigFile(const QFileInfo& info) { return info.isFile() && info.size() <= kLargestFile; }

// The whole file at once: both passes read these bytes, never the file again.
bool openInStream(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  InStream in;
  // Bounded, in case the file grew since it was looked at.
  in.bytes = file.read(kLargestFile + 1);
  if (file.error() != QFileDevice::NoError || in.bytes.size() > kLargestFile) return false;
  FileInstream = std::move(in);
  return true;
}

// What a pass 2 that stopped after its first write left on the amplifier. The blocks go out in
// address order from 0x100, so those the amplifier answered are one run from there. A write it
// did not answer may still have been stored (the answer lost on the way), so that block is
// named as one that may have been written.
QString stoppedAfterWritesText() {
  const QString total = QString::number(kBlocksWritten);
  const QString again = QStringLiteral(" Restore the file again to complete it.");
  if (m_wBlocksWritten == kBlocksWritten)
    return QStringLiteral("All ") + total + QStringLiteral(" blocks were written (addresses ") + Hex32(kFirstWritten) +
           QStringLiteral(" to ") + Hex32(kLastWritten + kBlock - 1) +
           QStringLiteral("), but the restore stopped before the QLX3742 was reset.") + again;
  QString text = QStringLiteral("The restore stopped after ") + QString::number(m_wBlocksWritten) +
                 QStringLiteral(" of ") + total + QStringLiteral(" blocks were written");
  if (m_wBlocksWritten > 0)
    text += QStringLiteral(" (addresses ") + Hex32(kFirstWritten) + QStringLiteral(" to ") +
            Hex32(kFirstWritten + m_wBlocksWritten * kBlock - 1) + u')';
  text += u'.';
  if (m_fWriteFailed)
    text += QStringLiteral(" The block at ") + Hex32(m_dwFailedWrite) +
            (m_wBlocksWritten > 0 ? QStringLiteral(" may also have been written.")
                                  : QStringLiteral(" may have been written."));
  // Nothing answered: what was sent may or may not have been stored. Only the last block
  // unanswered: the amplifier may hold the whole file, unreset.
  if (m_wBlocksWritten == 0)
    text += QStringLiteral(" The QLX3742 may now hold part of the file and part of its old configuration.");
  else if (m_fWriteFailed && m_dwFailedWrite == kLastWritten)
    text += QStringLiteral(" The QLX3742 now holds part of the file and may still hold part of its old configuration.");
  else
    text += QStringLiteral(" The QLX3742 now holds part of the file and part of its old configuration.");
  return text + again;
}

const QString kModifiedFile = QStringLiteral(
    "The configuration file has been altered after it was saved.\n\nCannot restore from a modified configuration file.");

}  // namespace

bool Restore() {
  const QString path = chooseOpenFile(Globals::m_ConfigFolderPath);
  if (path.isEmpty()) return false;
  const QFileInfo info(path);
  Globals::m_ConfigFolderPath = info.absolutePath() + u'/';
  if (info.fileName().right(kExtension.size()).compare(kExtension, Qt::CaseInsensitive) != 0 ||
      !mayBeConfigFile(info)) {
    showModalMessage(QStringLiteral("This is not a valid QLX3742Config file!\nRestore canceled."));
    return false;
  }

  BusyScope busy;
  FileInstream.reset();
  m_fResetUnanswered = false;
  m_wBlocksWritten = 0;
  m_fWriteFailed = false;
  bool result = false;
  if (Globals::firmwareStateIs("Main") && openInStream(path)) {
    Globals::SetStatusText(QStringLiteral("Verifying configuration file"), true);
    ProgressWin* window = ProgressWin::instance();
    window->StaticText1()->setText(QStringLiteral("Verifying configuration file"));
    window->ProgressBar1()->setBarValue(0);
    window->placeOverMainWindow();
    window->StaticText1()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    window->setWindowTitle(QStringLiteral("Restoring Configuration"));
    window->showOverMain();
    window->repaint();
    runEventsOnce();

    result = RestoreData(false);
    if (m_fMemLineMalformed) {
      showModalMessage(kModifiedFile);
      result = false;
    } else if (result && !m_fCrcLineFound) {
      showModalMessage(QStringLiteral(
          "The configuration file is incomplete.\n\nCannot restore from an incomplete configuration file."));
      result = false;
    } else if (result && (!m_fCrcVerified || m_fBlocksOutOfOrder || m_dwNextBlock != kLastWritten + kBlock)) {
      showModalMessage(kModifiedFile);
      result = false;
    }
    const qint64 linesRead = m_wLines;
    if (result) {
      FileInstream->position = 0;
      if (DataIO* link = DataIO::shared()) link->Write(QStringLiteral("^cf;"));
      runEventsFor(kAfterConfigFlushMs);
    }
    if (result) {
      Globals::SetStatusText(QStringLiteral("Restoring configuration"), false);
      if ((window = ProgressWin::existing())) {
        window->ProgressBar1()->setBarValue(0);
        window->StaticText1()->setText(QStringLiteral("Restoring configuration"));
        window->StaticText1()->repaint();
        window->ProgressBar1()->setBarMaximum(int(std::max<qint64>(linesRead - kLinesNotWritten, 1)));
        window->repaint();
      }
      result = RestoreData(true);
    }
  }
  FileInstream.reset();

  if (result) {
    Globals::SetStatusText(QStringLiteral("Configuration was restored"), false);
    if (m_fResetUnanswered)
      showModalMessage(QStringLiteral("QLX3742 did not answer after the reset. It may be switched off."));
  } else if (m_wBlocksWritten > 0 || m_fWriteFailed) {
    // From the first write on, the amplifier's old configuration is no longer whole: every way
    // out says how much of the file it now holds.
    const QString stopped = stoppedAfterWritesText();
    showModalMessage(m_fWriteFailed ? QStringLiteral("*Unable to write EEPROM address ") + Hex32(m_dwFailedWrite) +
                                          QStringLiteral("\n\n") + stopped
                                    : stopped);
    Globals::SetStatusText(stopped, false);
  } else if (ProgressWin::cancelRequested())
    Globals::SetStatusText(QStringLiteral("Configuration Restore was canceled"), false);
  else
    Globals::SetStatusText(QStringLiteral("Configuration was not restored"), false);
  if (ProgressWin* window = ProgressWin::existing()) window->closeWindow();
  return result;
}

bool RestoreData(bool write) {
  m_wLines = 0;
  Globals::m_dwCrc32 = 0;
  m_fCrcLineFound = false;
  m_fCrcVerified = false;
  m_fMemLineMalformed = false;
  m_fWriteFailed = false;
  m_dwNextBlock = kFirstWritten;
  m_fBlocksOutOfOrder = false;
  m_wBlocksWritten = 0;
  bool result = true;
  while (GetLine()) {
    ++m_wLines;
    if (IsSerialNumber()) {
      result = DoSerialNumberLine();
      if (!result || m_fErrorStop) return false;
    } else if (IsCrc32()) {
      result = DoCrcLine();
      if (!result) {
        if (m_fCrcLineFound)
          showModalMessage(QStringLiteral("The configuration file has been altered after it\nwas saved. Cannot "
                                          "restore from a modified \nconfiguration file."));
        else
          showModalMessage(QStringLiteral("The configuration file is incomplete.\nCannot restore from an "
                                          "incomplete \nconfiguration file."));
        break;
      }
    } else if (IsMem()) {
      m_fCrcVerified = false;
      result = DoMemLine(write);
      // A line the save never writes, or a write the amplifier did not take, ends the pass.
      if (m_fMemLineMalformed || m_fWriteFailed) return false;
    }
    runEventsOnce();
    if (ProgressWin::cancelRequested()) return false;
  }
  if (result && write) {
    ProgressWin* window = ProgressWin::existing();
    if (window) {
      window->ProgressBar1()->setBarMaximum(0);
      window->StaticText1()->setText(QStringLiteral("Resetting MCU"));
      window->StaticText1()->repaint();
      window->repaint();
      if (QWidget* main = window->parentWidget()) main->repaint();
    }
    const bool answered = ResetMcu();
    runEventsFor(kAfterResetMs);
    if (DataIO* link = DataIO::shared()) link->Flush();
    if (!answered) m_fResetUnanswered = true;
  }
  return result;
}

bool DoMemLine(bool write) {
  if (!IsSavedMemLineShape()) {
    m_fMemLineMalformed = true;
    return false;
  }
  quint32 address = 0;
  quint8 data[kBlock] = {};
  if (!ParseMemLine(address, data)) return false;
  if (!IsValidAddress(address)) return false;
  const bool written = address >= kFirstWritten && address <= kLastWritten;
  if (!write) {
    if (written) {
      if (address != m_dwNextBlock) m_fBlocksOutOfOrder = true;
      m_dwNextBlock = address + kBlock;
    }
    return true;
  }
  if (!written) return true;
  if (ProgressWin* window = ProgressWin::existing()) {
    window->ProgressBar1()->setBarValue(window->ProgressBar1()->barValue() + 1);
    window->repaintNow();
  }
  if (SendCommandGetResponse(FormatEWCommand(address, kBlock, data)).isEmpty()) {
    m_fWriteFailed = true;
    m_dwFailedWrite = address;
    return false;
  }
  ++m_wBlocksWritten;
  return true;
}

}  // namespace SaveRestoreConfig
