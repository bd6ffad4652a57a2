// The simulated boot ROM's byte protocol and the main firmware's hand-over to it.
#include "BootRom.h"

namespace {

bool sameLetters(const QByteArray& a, const char* b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

quint32 addressOf(const QByteArray& block) {
  quint32 address = 0;
  for (int i = 0; i < 4; ++i) address = (address << 8) | quint8(block[i]);
  return address;
}

}  // namespace

// The tests run in a fixed order: an open block first, then a text command, then a pending version
// query, and the command letters last. Image bytes that happen to equal a letter, ";" or "^" are
// therefore stored as data and never run as commands.
void BootRomProtocol::receive(char byte, SimContext& ctx) {
  AmpState& s = ctx.state();
  if (m_downloadOpen) {
    // Swallowed bytes count too, so the fault is a window of positions: dropFrom 10 with dropCount
    // 3 loses bytes 10, 11 and 12, counted from 0 at the opening of the download.
    const qint64 n = m_downloadBytes++;
    const BootRomFaults& f = s.bootRom;
    if (f.dropFrom >= 0 && n >= f.dropFrom && n < qint64(f.dropFrom) + f.dropCount) return;
  }
  if (!m_block.isEmpty()) {
    m_block.append(byte);
    if (m_block.size() == kBlockBytes) blockComplete(ctx);
    return;
  }
  if (m_inText) {
    m_text.receive(byte, ctx);
    if (byte == ';') m_inText = false;
    return;
  }
  if (m_versionAsked) {
    // The query waits for one byte only. Anything but ";" cancels it and is then handled below
    // like any other byte.
    m_versionAsked = false;
    if (byte == ';') {
      if (!s.bootRom.versionReply.isEmpty()) ctx.reply(s.bootRom.versionReply);
      return;
    }
  }
  const quint8 b = quint8(byte);
  if (m_downloadOpen && (b == (kSimFlashBase >> 24) || b == (kEndBlockAddress >> 24))) {
    m_block.append(byte);
    return;
  }
  command(byte, ctx);
}

// Drops half-received input but keeps the unlock and the open download, so a new block can follow
// directly.
void BootRomProtocol::lineNoise(SimContext& ctx) {
  m_text.lineNoise(ctx);
  m_inText = false;
  m_versionAsked = false;
  m_block.clear();
}

void BootRomProtocol::command(char byte, SimContext& ctx) {
  AmpState& s = ctx.state();
  BootRomFaults& f = s.bootRom;
  switch (byte) {
    case '^':
      m_inText = true;
      m_text.receive(byte, ctx);
      return;
    case ';':  // the empty command, which answers the speed probe
      m_text.receive(byte, ctx);
      return;
    case 'U':
      if (f.refuseUnlock > 0) {
        --f.refuseUnlock;
        ctx.reply("N");
        return;
      }
      if (!f.unlockReply.isEmpty()) ctx.reply(f.unlockReply);
      // Any reply other than "A" or "a", an empty one included, leaves the flash locked.
      m_unlocked = sameLetters(f.unlockReply, "A");
      return;
    case 'P':
      if (!m_unlocked) {
        ctx.reply("N");
        return;
      }
      if (!f.eraseReply.isEmpty()) ctx.reply(f.eraseReply);
      if (sameLetters(f.eraseReply, "A")) {
        s.flash = QByteArray(kSimFlashSize, '\xFF');
        // Restarting the count makes refuseFromBlock relative to the latest erase.
        s.blocksWritten = 0;
        s.downloadEnded = false;
      }
      return;
    case 'D':
      if (!f.echoDownload) return;
      ctx.reply(f.strayBeforeEcho + "D");
      m_downloadOpen = true;
      m_downloadBytes = 0;
      return;
    case 'V':
      m_versionAsked = true;
      return;
    case 'R':
      s.mode = SimMode::MainFirmware;
      if (s.mainFirmwareBaudRate > 0) s.baudRate = s.mainFirmwareBaudRate;
      // The saved speed serves one return; with 0 here a further reset keeps the current speed.
      s.mainFirmwareBaudRate = 0;
      if (!s.revisionAfterReset.isEmpty()) s.revision = s.revisionAfterReset;
      m_downloadOpen = false;
      return;
    default:
      ctx.reply("N");
      return;
  }
}

void BootRomProtocol::blockComplete(SimContext& ctx) {
  AmpState& s = ctx.state();
  const QByteArray block = m_block;
  // Cleared before the checks, so every way out leaves the next byte at a block boundary.
  m_block.clear();
  quint8 sum = 0;
  for (char b : block) sum = quint8(sum + quint8(b));
  if (sum != 0) {
    ctx.reply("N");
    return;
  }
  const quint32 address = addressOf(block);
  if (address == kEndBlockAddress) {
    const QByteArray reply = s.bootRom.endBlockReply;
    if (!reply.isEmpty()) ctx.reply(reply);
    if (reply == "B") {
      m_downloadOpen = false;
      s.downloadEnded = true;
    }
    return;
  }
  // Signed 64-bit arithmetic turns an address below the base into a negative offset instead of a
  // wrapped one. 0x1D000200 gives 512, and the last block that fits starts at 0x1D07FE00.
  const qint64 offset = qint64(address) - qint64(kSimFlashBase);
  if (s.flash.isEmpty() || offset < 0 || offset + kBlockImageBytes > s.flash.size()) {
    ctx.reply("N");
    return;
  }
  // A refused block does not raise blocksWritten, so retries meet the same test: refuseFromBlock 3
  // with refuseBlocks 2 refuses the fourth block twice, then accepts it.
  if (s.bootRom.refuseBlocks > 0 && s.blocksWritten >= s.bootRom.refuseFromBlock) {
    --s.bootRom.refuseBlocks;
    ctx.reply("N");
    return;
  }
  s.flash.replace(offset, kBlockImageBytes, block.mid(4, kBlockImageBytes));
  ++s.blocksWritten;
  if (s.bootRom.blockAnswerDelayMs > 0) ctx.replyAfter("A", s.bootRom.blockAnswerDelayMs);
  else ctx.reply("A");
  ctx.reached(SimMilestone::BlockAcknowledged);
}

void addHandOverCommand(SimCommandTable& table) {
  table.add("ld", [](SimContext& ctx, const QByteArray& value) -> std::optional<QByteArray> {
    if (!value.isEmpty()) return std::nullopt;
    AmpState& s = ctx.state();
    // Must be saved before the next line overwrites it; the "R" command restores it.
    s.mainFirmwareBaudRate = s.baudRate;
    s.baudRate = s.bootRomBaudRate;
    s.mode = SimMode::BootLoader;
    return QByteArray();
  });
}
