// The simulated amplifier's boot ROM: single-letter commands, 517-byte blocks into its flash, the reset back to the main firmware, and the main firmware's hand-over command.
#pragma once

#include "SimProtocol.h"

// The flash the boot ROM programs: its first address and size.
inline constexpr quint32 kSimFlashBase = 0x1D000000;
inline constexpr int kSimFlashSize = 0x80000;

// Outside a block the boot ROM takes commands: "U" unlock, "P" erase (after an unlock), "D"
// opens the download (echoed), "V;" its version, "R" reset, and the text commands of the boot
// loader ("^I;", a bare ";"). Any other byte is answered "N". Once the download is open, a
// byte that can start a block address (0x1D for the flash, 0x8F for the end block) starts a
// 517-byte block: address, 512 bytes, checksum. A block is answered "A" when its sum is 0 and
// it lies in the erased flash; the end block (0x8FFFFFFF) gets the end-block reply, and "B"
// closes the download. So a fill byte sent while the boot ROM stands at a block boundary is
// answered at once, and inside a block it completes the block, which is then refused.
class BootRomProtocol : public SimProtocol {
 public:
  explicit BootRomProtocol(const SimCommandTable* textCommands) : m_text(textCommands) {}
  void receive(char byte, SimContext& ctx) override;
  void lineNoise(SimContext& ctx) override;

  static constexpr int kBlockBytes = 517;
  static constexpr int kBlockImageBytes = 512;
  static constexpr quint32 kEndBlockAddress = 0x8FFFFFFF;

 private:
  void command(char byte, SimContext& ctx);
  void blockComplete(SimContext& ctx);

  CommandProtocol m_text;
  bool m_inText = false;        // inside a "^...;" text command
  bool m_versionAsked = false;  // "V" came; ";" completes the query
  bool m_unlocked = false;
  bool m_downloadOpen = false;
  qint64 m_downloadBytes = 0;   // bytes received since the download opened
  QByteArray m_block;
};

// Adds the main firmware's "^ld;": the amplifier keeps its speed for the return and starts
// its boot ROM at the boot ROM's speed. No answer.
void addHandOverCommand(SimCommandTable& table);
