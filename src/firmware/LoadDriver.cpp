// The firmware load from end to end: both passes over the file, the boot ROM's download and the revision check, with the load window's log and progress bar.
#include <QString>
#include <algorithm>

#include "core/Globals.h"
#include "core/StatusLog.h"
#include "firmware/FirmwareWindowPart.h"
#include "firmware/LoadWindow.h"
#include "firmware/MCULoader.h"
#include "firmware/VersionedFilename.h"
#include "link/LinkState.h"
#include "platform/Waits.h"
#include "ui/FormKit.h"

namespace MCULoader {
namespace {

// The reconciliation step's verdicts.
constexpr quint8 kReconciliationWordZero = 1;
constexpr quint8 kImageSumNotZero = 2;

void status(const QString& line, bool verboseOnly = false) { Globals::SetStatusText(line, verboseOnly); }

// A line for the load window's log alone.
void logOnly(const QString& line) {
  if (LoadWindow* window = LoadWindow::existing()) window->SetActivityLog(line + u'\n');
}

ProgressBar* progressBar() {
  LoadWindow* window = LoadWindow::existing();
  return window ? window->ProgressBar1() : nullptr;
}

void showInstalledRevision(const QString& text) { Window1Controls::instance()->MCUinstalledText()->setText(text); }

// An image in which every byte is blank would only erase the amplifier's program and put
// nothing in its place: a file whose records all lie outside the program memory gives one.
bool imageHoldsProgram(const QString& file) {
  const bool blank = std::all_of(m_firmwareBuffer.begin(), m_firmwareBuffer.end(),
                                 [](quint8 b) { return b == kBlankByte; });
  if (blank)
    status(QStringLiteral("Firmware file \"") + file + QStringLiteral("\" holds no data for the QLX3742 program memory"));
  return !blank;
}

bool reconciled() {
  switch (FixupChecksum()) {
    case kReconciliationWordZero:
      status(QStringLiteral("The computed checksum reconciliation word is zero"));
      return false;
    case kImageSumNotZero:
      status(QStringLiteral("Input hex file is corrupt, check sum is not zero"));
      return false;
    default:
      return true;
  }
}

// Sends every block of the image, advancing the bar by a block's image bytes each time, and
// then the end block.
bool sendImage(const QString& file) {
  m_dwAddressHighestUsed = GetHighestUsedAddress();
  if (ProgressBar* bar = progressBar()) {
    bar->setBarMaximum(int(m_dwAddressHighestUsed - m_dwAddressLimitLow));
    bar->setBarValue(0);
  }
  showInstalledRevision(QStringLiteral("Loading"));
  status(QStringLiteral("Sending firmware file \"") + file + QStringLiteral("\" to QLX3742"));
  if (LoadWindow* window = LoadWindow::existing()) {
    window->ActivityLog()->repaint();
    window->repaint();
  }
  m_dwLoadAddress = m_dwAddressLimitLow;
  // With verbose logging a block's lines (its dump alone is over a thousand characters) take
  // milliseconds to paint: they reach the screen while the next block is on the line instead
  // of holding it back between the acknowledgement and its write. The end block's write shows
  // the last image block's.
  const StatusLog::PaintHold hold;
  for (;;) {
    const quint32 blockAddress = m_dwLoadAddress;
    if (!ComposeBlock()) break;
    if (!WriteBlockToRadio(m_blockBuffer.data(), kBlockBytes, QStringLiteral("A"))) {
      status(QStringLiteral("Firmware Block write failed at address: ") + QString::number(blockAddress));
      return false;
    }
    if (ProgressBar* bar = progressBar()) {
      bar->setBarValue(bar->barValue() + kBlockImageBytes);
      bar->repaint();
    }
    runEventsOnce();
  }
  ComposePostLoadReset();
  return true;
}

bool finishDownload() {
  m_firmwareBuffer.clear();
  m_firmwareBuffer.shrink_to_fit();
  if (!ExitDownloadMode()) return false;
  status(QStringLiteral("Firmware load is complete"));
  return true;
}

bool finish(bool ok) {
  closeStream();
  if (m_dwTotalBlockRetries > 0) {
    status(QStringLiteral("Total number of block retries was ") + QString::number(m_dwTotalBlockRetries), true);
    status(QStringLiteral("Greatest number of retries for any block was ") + QString::number(m_dwHighestBlockRetries),
           true);
  }
  Window1Controls* main = Window1Controls::instance();
  showInstalledRevision(Globals::m_strMcuVersion);
  main->self().repaint();
  return ok;
}

}  // namespace

bool Load() {
  const QString file = VersionedFilename::m_mstrPath;
  logOnly(QStringLiteral("Verifying file \"") + file + u'"');
  if (!ValidateIntelHex(file)) return finish(false);
  logOnly(QStringLiteral("Preparing QLX3742 for firmware download"));
  if (!FillFirmwareBuffer() || !reconciled() || !imageHoldsProgram(file)) return finish(false);
  if (!EnterDownloadMode()) return finish(false);
  if (!sendImage(file)) return finish(false);
  return finish(finishDownload());
}

}  // namespace MCULoader
