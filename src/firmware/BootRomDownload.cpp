// The boot ROM's download protocol: the hand-over, unlock, erase and start of the download, the blocks with their acknowledgement and resynchronisation, the end block, the reset and the revision check.
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <array>
#include <functional>

#include "core/Globals.h"
#include "core/StatusLog.h"
#include "firmware/FirmwareState.h"
#include "firmware/FirmwareWindowPart.h"
#include "firmware/LoadWindow.h"
#include "firmware/MCULoader.h"
#include "link/DataIO.h"
#include "link/LinkState.h"
#include "link/RadioState.h"
#include "platform/Format.h"
#include "platform/ModalMessage.h"
#include "platform/Ticks.h"
#include "platform/Waits.h"
#include "ui/FormKit.h"

namespace MCULoader {
namespace {

// The boot ROM runs its line at this speed only.
constexpr double kBootRomSpeed = 38400;
constexpr int kBootRomRateCode = 12;
constexpr int kUnlockTries = 6;
constexpr int kVersionTries = 6;
constexpr int kRefreshRetries = 10;
constexpr int kPollMs = 5;
constexpr int kErasePollMs = 10;
// The "Response" lines of the commands and of the blocks differ in the blanks before the time.
constexpr const char* kCommandBlanks = "   ";
constexpr const char* kBlockBlanks = "    ";

void status(const QString& line, bool verboseOnly = false) { Globals::SetStatusText(line, verboseOnly); }

bool isReply(const QString& reply, const QString& expected) {
  return reply.compare(expected, Qt::CaseInsensitive) == 0;
}

// How a reply is waited for: between reads the events run for the poll time, or the link
// waits for bytes without running events (the block's wait, which holds the window) for at
// most the poll time, so an acknowledgement is read as soon as it is in; each read replaces
// the text, takes one character, or adds to it.
struct ReplyWait {
  enum Poll { RunEvents, LinkWait };
  enum Take { Replace, OneCharacter, Append };
  int pollMs;
  int ticks;
  Poll poll;
  Take take;
  std::function<bool(const QString& reply)> done;
  const char* responseBlanks = nullptr;  // the verbose "Response" line; none without
};

bool anyText(const QString& reply) { return !reply.isEmpty(); }

// When a write was handed to the system: the reply's time limit and its verbose time count from here.
struct Written {
  Written() { clock.start(); }
  qint64 ticks = Ticks();
  QElapsedTimer clock;
};

// Waits after the write until done holds, more than the ticks have passed since it or the link
// is lost; returns the text read.
QString awaitReply(DataIO& link, const ReplyWait& wait, const Written& written = Written()) {
  const qint64 start = written.ticks;
  const QElapsedTimer& clock = written.clock;
  QString reply;
  do {
    if (wait.poll == ReplyWait::RunEvents)
      runEventsFor(wait.pollMs);
    else
      link.pullPending(wait.pollMs);
    switch (wait.take) {
      case ReplyWait::Replace: reply = link.ReadAll(DataIO::Utf8); break;
      case ReplyWait::OneCharacter: reply = link.Read(1, DataIO::Utf8); break;
      case ReplyWait::Append: reply += link.ReadAll(DataIO::Utf8); break;
    }
  } while (!wait.done(reply) && !ticksPassed(start, wait.ticks) && !link.linkLost());
  if (wait.responseBlanks) {
    status(QStringLiteral("Response \"") + reply + u'"' + QLatin1String(wait.responseBlanks) +
               formatPattern(double(clock.nsecsElapsed()) / 1e6, QStringLiteral("##")) + QStringLiteral(" msec"),
           true);
  }
  return reply;
}

// Discards what is pending and tells the verbose log what goes out next.
void announce(DataIO& link, const QString& command) {
  link.Flush();
  status(QStringLiteral("Send \"") + command + u'"', true);
}

bool isBootLoaderState() {
  return Globals::firmwareStateIs("Bootloader");
}

bool unlock(DataIO& link) {
  const ReplyWait wait{kPollMs, bootRomWaits.unlockTicks, ReplyWait::RunEvents, ReplyWait::Replace, anyText,
                       kCommandBlanks};
  for (int tries = 1;; ++tries) {
    announce(link, QStringLiteral("U"));
    link.Write(QStringLiteral("U"));
    tcResponse = awaitReply(link, wait);
    if (isReply(tcResponse, QStringLiteral("A"))) return true;
    if (tries == kUnlockTries || link.linkLost()) break;
  }
  status(isReply(tcResponse, QStringLiteral("N")) ? QStringLiteral("NACK response to Boot ROM Erase Unlock command")
                                                  : QStringLiteral("No response to Boot ROM Program Erase Unlock command"));
  return false;
}

bool erase(DataIO& link) {
  announce(link, QStringLiteral("P"));
  status(QStringLiteral("Erasing flash memory"));
  link.Write(QStringLiteral("P"));
  tcResponse = awaitReply(link, {kErasePollMs, bootRomWaits.eraseTicks, ReplyWait::RunEvents, ReplyWait::Replace,
                                 anyText, kCommandBlanks});
  if (isReply(tcResponse, QStringLiteral("A"))) return true;
  status(isReply(tcResponse, QStringLiteral("N")) ? QStringLiteral("NACK response to Boot ROM Erase Program Flash command")
                                                  : QStringLiteral("No response to Boot ROM Erase Program Flash command"));
  return false;
}

bool startDownload(DataIO& link) {
  const auto echoed = [](const QString& reply) { return isReply(reply, QStringLiteral("D")); };
  announce(link, QStringLiteral("D"));
  link.Write(QStringLiteral("D"));
  tcResponse = awaitReply(link, {kPollMs, bootRomWaits.echoTicks, ReplyWait::RunEvents, ReplyWait::OneCharacter,
                                 echoed, kCommandBlanks});
  if (echoed(tcResponse)) return true;
  status(QStringLiteral("QLX3742 Bootstrap Loader did not echo \"D\""));
  status(QStringLiteral("Remove power and retry firmware load"));
  return false;
}

quint32 blockAddressOf(const quint8* bytes) {
  return (quint32(bytes[0]) << 24) | (quint32(bytes[1]) << 16) | (quint32(bytes[2]) << 8) | quint32(bytes[3]);
}

bool queryBootRomVersion(DataIO& link) {
  const ReplyWait wait{kPollMs, bootRomWaits.versionTicks, ReplyWait::RunEvents, ReplyWait::Append,
                       [](const QString& reply) { return reply.contains(u';'); }, kCommandBlanks};
  for (int tries = 0; tries < kVersionTries; ++tries) {
    announce(link, QStringLiteral("V;"));
    link.Write(QStringLiteral("V;"));
    tcResponse = awaitReply(link, wait);
    // What the boot ROM says is not looked at: that it answers is enough.
    if (!tcResponse.isEmpty()) return true;
    if (link.linkLost()) break;
  }
  status(QStringLiteral("No Response to boot ROM query version command"));
  return false;
}

bool revisionMatches() {
  const QString available = Window1Controls::instance()->MCUavailableText()->text();
  const QString reported = formatPattern(Globals::m_dwMcuVersion, QStringLiteral("00\\.00"));
  if (available.compare(reported, Qt::CaseInsensitive) == 0) {
    status(QStringLiteral("Loaded firmware revision ") + available + u'\n' +
           QStringLiteral("QLX3742 responded with revision ") + reported);
    status(QStringLiteral("QLX3742 verification succeeded"));
    return true;
  }
  status(QStringLiteral("Firmware verification failed"));
  QApplication::beep();
  showModalMessage(QStringLiteral("Loaded firmware revision \"") + available +
                   QStringLiteral("\". QLX3742 responded with revision \"") + reported + u'"');
  return false;
}

}  // namespace

bool EnterDownloadMode() {
  DataIO* link = DataIO::shared();
  if (!link) {
    status(QStringLiteral("No response to Boot ROM Program Erase Unlock command"));
    return false;
  }
  if (!isBootLoaderState()) {
    link->Write(QStringLiteral("^ld;"));
    link->XmitWait();
    if (!link->linkLost()) runEventsFor(bootRomWaits.handOverMs);
  }
  if (Globals::m_dwBaudRate != kBootRomSpeed) {
    link->Baud = kBootRomRateCode;
    link->Reset();
  }
  return unlock(*link) && erase(*link) && startDownload(*link);
}

bool ComposeBlock() {
  if (m_dwAddressHighestUsed <= m_dwLoadAddress) return false;
  const size_t first = size_t(m_dwLoadAddress - m_dwAddressLimitLow);
  for (int i = 4; i < kBlockBytes - 1; ++i) {
    const size_t at = first + size_t(i - 4);
    m_blockBuffer[size_t(i)] = at < m_firmwareBuffer.size() ? m_firmwareBuffer[at] : kBlankByte;
  }
  m_blockBuffer[3] = quint8(m_dwLoadAddress & 0xFF);
  m_blockBuffer[2] = quint8((m_dwLoadAddress >> 8) & 0xFF);
  m_blockBuffer[1] = quint8((m_dwLoadAddress >> 16) & 0xFF);
  m_blockBuffer[0] = quint8((m_dwLoadAddress >> 24) & 0xFF);
  m_blockBuffer[kBlockBytes - 1] = ComputeBlockChecksum(m_blockBuffer.data(), kBlockBytes - 1);
  m_dwLoadAddress += kBlockImageBytes;
  return true;
}

quint8 ComputeBlockChecksum(const quint8* bytes, quint16 count) {
  quint8 sum = 0;
  for (quint16 i = 0; i < count; ++i) sum = quint8(sum + bytes[i]);
  return quint8(0x100 - sum);
}

bool WriteBlockToRadio(const quint8* bytes, quint32 count, const QString& expected) {
  DataIO* link = DataIO::shared();
  if (!link) return false;
  const QByteArray raw(reinterpret_cast<const char*>(bytes), qsizetype(count));
  const QString data = QString::fromLatin1(raw);
  const QString dump =
      Globals::m_Verbose && Globals::m_loadingfirmware ? QString::fromLatin1(raw.toHex().toUpper()) : QString();
  status(QStringLiteral("Send ") + QString::number(count) + QStringLiteral(" bytes 0x") + dump, true);
  const ReplyWait wait{kPollMs, bootRomWaits.blockTicks, ReplyWait::LinkWait, ReplyWait::Replace, anyText, kBlockBlanks};
  bool delivered = false;
  m_dwCurrentBlockRetries = 0;
  while (m_dwCurrentBlockRetries < kBlockTransmissions) {
    link->Flush();
    link->Write(data);
    const Written written;
    // What the logs gained since the last block reaches the screen while this one is on the line.
    StatusLog::paintHeldLines();
    const QString reply = awaitReply(*link, wait, written);
    if (isReply(reply, expected)) {
      if (m_dwCurrentBlockRetries > 0) {
        status(QStringLiteral("Retry ") + QString::number(m_dwCurrentBlockRetries) +
               QStringLiteral(" successful at address ") +
               QString::number(count >= 4 ? blockAddressOf(bytes) : 0, 16).toUpper());
      }
      delivered = true;
      break;
    }
    // A vanished link answers nothing: neither fill bytes nor resends would reach the amplifier.
    if (link->linkLost()) break;
    // The resynchronisation takes seconds: the log shows the refused answer meanwhile.
    StatusLog::paintHeldLines();
    quint32 sent = 0;
    QString answer;
    // A boot ROM that answered none of a whole block of fill bytes is gone: nine more rounds
    // would only keep a silent amplifier's user waiting a quarter of an hour.
    if (!SynchronizeToBlockBoundary(count, sent, answer)) break;
    ++m_dwCurrentBlockRetries;
  }
  m_dwHighestBlockRetries = std::max(m_dwHighestBlockRetries, m_dwCurrentBlockRetries);
  m_dwTotalBlockRetries += m_dwCurrentBlockRetries;
  return delivered;
}

bool SynchronizeToBlockBoundary(quint32 count, quint32& sent, QString& reply) {
  return SynchronizeCommon(kFillByte, count, sent, reply);
}

bool SynchronizeCommon(quint8 fill, quint32 count, quint32& sent, QString& reply) {
  sent = 0;
  reply.clear();
  DataIO* link = DataIO::shared();
  if (!link) return count == 0;
  link->Flush();
  const QString fillByte = QChar(char16_t(fill));
  const ReplyWait wait{kPollMs, bootRomWaits.fillTicks, ReplyWait::RunEvents, ReplyWait::OneCharacter, anyText};
  bool answered = true;
  for (quint32 i = 0; i < count; ++i) {
    link->Write(fillByte);
    sent = i + 1;
    reply = awaitReply(*link, wait);
    answered = !reply.isEmpty();
    if (answered) {
      if (Globals::m_Verbose) {
        status(QStringLiteral("Regained synchronization with ") + reply + QStringLiteral(" after ") +
               QString::number(sent) + QStringLiteral(" bytes"));
      }
      break;
    }
    if (link->linkLost()) break;
  }
  return answered;
}

void ComposePostLoadReset() {
  std::array<quint8, kBlockBytes> block;
  block.fill(kBlankByte);
  block[0] = quint8(kEndBlockAddress >> 24);
  block[1] = quint8((kEndBlockAddress >> 16) & 0xFF);
  block[2] = quint8((kEndBlockAddress >> 8) & 0xFF);
  block[3] = quint8(kEndBlockAddress & 0xFF);
  block[kBlockBytes - 1] = ComputeBlockChecksum(block.data(), kBlockBytes - 1);
  if (WriteBlockToRadio(block.data(), kBlockBytes, QStringLiteral("B"))) return;
  status(QStringLiteral("QLX3742 did not acknowledge end of download"));
  status(QStringLiteral("Firmware load failed. Verify file source."));
  // The box waits for the user: the lines that tell why are on screen first.
  StatusLog::paintHeldLines();
  showModalMessage(QStringLiteral(
      "QLX3742 did not acknowledge end of download.  Firmware load failed. Verify file source and revision."));
}

bool ExitDownloadMode() {
  DataIO* link = DataIO::shared();
  if (!link || !queryBootRomVersion(*link)) {
    if (!link) status(QStringLiteral("No Response to boot ROM query version command"));
    return false;
  }
  if (LoadWindow* window = LoadWindow::existing()) {
    window->SetActivityLog(QStringLiteral("Waiting 3 seconds for reset to complete\n"));
    window->ActivityLog()->repaint();
  }
  status(QStringLiteral("Send \"R\""), true);
  link->Write(QStringLiteral("R"));
  runEventsFor(bootRomWaits.resetMs);
  RadioState::Refresh(kRefreshRetries);
  status(QStringLiteral("Verifying firmware load"), true);
  return revisionMatches();
}

}  // namespace MCULoader
