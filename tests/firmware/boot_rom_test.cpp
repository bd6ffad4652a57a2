// The boot ROM's download against the simulator: entering it, the blocks with their acknowledgement and resynchronisation, and their layout.
#include <gtest/gtest.h>

#include "link/LinkState.h"
#include "LoaderFixture.h"

namespace {

using bootrom::kBase;

// Runs the loader's boot ROM download against the simulated amplifier and compares exact bytes,
// status lines and retry counts. EnterDownloadMode comes first and sends U, P and D. ComposeBlock
// cuts the image into 517-byte blocks, and WriteBlockToRadio sends one block and repeats it after
// a refusal. Two tables inject faults through BootRomFaults and shorten bootRomWaits where a row
// must sit out a timeout. Waits, counters and image are static in MCULoader and outlive a test, so
// LoaderTest resets them before and after each one.
const QString kErasing = "Erasing flash memory";

struct EntryCase {
  const char* what;
  std::function<void(BootRomFaults&)> faults;
  bool entered;
  // Everything the amplifier receives from the start of the connection, so it also shows where the
  // sequence stopped.
  QByteArray wire;
  QStringList lines;
  // Does nothing by default; the rows that wait for an answer to P or D that never comes shorten
  // that wait here.
  std::function<void(MCULoader::BootRomWaits&)> waits = [](MCULoader::BootRomWaits&) {};
};
// GoogleTest finds this overload by the argument's type and prints the row's name in place of its
// raw bytes.
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.what; }

class DownloadEntry : public LoaderTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(DownloadEntry, SendsItsLettersAndReportsTheStepThatFailed) {
  const EntryCase& c = GetParam();
  openNetworkToBootLoader();
  setBootRom(c.faults);
  // Changes static values; the fixture puts the defaults back after the test.
  c.waits(MCULoader::bootRomWaits);

  EXPECT_EQ(MCULoader::EnterDownloadMode(), c.entered);
  // The state is "BootLoader" here, so the "^ld;" that precedes the letters in the main firmware
  // must be absent.
  EXPECT_EQ(wire(), c.wire) << "no hand-over in the boot loader";
  EXPECT_EQ(output.transcript(), c.lines);
}

// U is tried up to six times, P and D are sent once. Five refusals therefore give six U and then
// PD, while six refusals end the sequence after the sixth U. The erasing line appears as soon as
// the unlock has worked, ahead of any erase failure. A refusal with N and a missing or odd reply
// to U fail alike but are reported by different lines.
INSTANTIATE_TEST_SUITE_P(
    Table, DownloadEntry,
    ::testing::Values(
        EntryCase{"every step answered", [](BootRomFaults&) {}, true, "UPD", {kErasing}},
        EntryCase{"lower-case a", [](BootRomFaults& f) { f.unlockReply = "a"; }, true, "UPD", {kErasing}},
        EntryCase{"five refusals, then A on the sixth try", [](BootRomFaults& f) { f.refuseUnlock = 5; }, true,
                  "UUUUUUPD", {kErasing}},
        EntryCase{"six refusals: one line, the NACK", [](BootRomFaults& f) { f.refuseUnlock = 6; }, false,
                  "UUUUUU", {"NACK response to Boot ROM Erase Unlock command"}},
        EntryCase{"AN is not A", [](BootRomFaults& f) { f.unlockReply = "AN"; }, false, "UUUUUU",
                  {"No response to Boot ROM Program Erase Unlock command"}},
        EntryCase{"unlock unanswered", [](BootRomFaults& f) { f.unlockReply = ""; }, false, "UUUUUU",
                  {"No response to Boot ROM Program Erase Unlock command"}},
        EntryCase{"erase refused", [](BootRomFaults& f) { f.eraseReply = "N"; }, false, "UP",
                  {kErasing, "NACK response to Boot ROM Erase Program Flash command"}},
        EntryCase{"erase unanswered", [](BootRomFaults& f) { f.eraseReply = ""; }, false, "UP",
                  {kErasing, "No response to Boot ROM Erase Program Flash command"},
                  [](MCULoader::BootRomWaits& w) { w.eraseTicks = 30; }},
        EntryCase{"stray characters before the echo", [](BootRomFaults& f) { f.strayBeforeEcho = "x?"; }, true,
                  "UPD", {kErasing}},
        EntryCase{"no echo", [](BootRomFaults& f) { f.echoDownload = false; }, false, "UPD",
                  {kErasing, "QLX3742 Bootstrap Loader did not echo \"D\"", "Remove power and retry firmware load"},
                  [](MCULoader::BootRomWaits& w) { w.echoTicks = 30; }}));

// The boot ROM listens at 38400 bit/s. Found at another speed, the program's side of the line
// follows it after the hand-over; found at 38400, the line stays as it is.
TEST_F(LoaderTest, TheBootROMSpeedIsSetOnlyWhenTheProbeFoundAnother) {
  sim.setSpeedRule(true);
  openSerial(115200);
  // With the main firmware running, the loader must first send "^ld;" to hand over to the boot
  // ROM.
  Globals::m_FirmwareStatus = "Main";
  ASSERT_TRUE(MCULoader::EnterDownloadMode());
  EXPECT_EQ(sim.programLineSpeed(), 38400);
  EXPECT_EQ(sim.receivedBytes(), "^ld;UPD");
  // Only the hand-over goes out at 115200, the speed the main firmware was found at; the letters
  // after it must already go at 38400.
  for (const SimWrite& w : sim.writes()) EXPECT_EQ(w.baud, w.bytes.startsWith("^ld;") ? 115200 : 38400) << w.bytes.constData();

  // Found in the boot loader at its own speed: nothing is reset, and the link keeps its rate code.
  ASSERT_TRUE(sim.waitUntilIdle(1000));
  // Clears the log only once the simulator has taken in the first download.
  sim.clearLog();
  Globals::m_FirmwareStatus = "BootLoader";
  Globals::m_dwBaudRate = 38400;
  link->Baud = 14;
  ASSERT_TRUE(MCULoader::EnterDownloadMode());
  EXPECT_EQ(link->Baud, 14);
}

TEST(BlockLayout, AddressImageBytesAndAChecksumThatMakesTheBlockSumToZero) {
  // This test runs without the fixture, so it sets the static image and address limits itself. The
  // image starts out blank, all FF.
  MCULoader::m_firmwareBuffer.assign(MCULoader::kImageSize, 0xFF);
  MCULoader::m_dwAddressLimitLow = kBase;
  // The end is exclusive: kBase + 1 means that only the byte at kBase is used, which still takes
  // one whole block.
  MCULoader::m_dwAddressHighestUsed = kBase + 1;
  MCULoader::m_dwLoadAddress = kBase;

  ASSERT_TRUE(MCULoader::ComposeBlock());
  const QByteArray first(reinterpret_cast<const char*>(MCULoader::m_blockBuffer.data()), MCULoader::kBlockBytes);
  // The 512 bytes of FF sum to 0 modulo 256, which leaves only the address byte 1D: 0x100 - 0x1D =
  // 0xE3.
  EXPECT_EQ(first, QByteArray::fromHex("1D000000") + QByteArray(512, '\xFF') + QByteArray::fromHex("E3"));
  // Composing a block also moves the load address on, so repeated calls walk through the image.
  EXPECT_EQ(MCULoader::m_dwLoadAddress, kBase + 512);
  EXPECT_FALSE(MCULoader::ComposeBlock()) << "one block when only the first byte is used";
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(MCULoader::m_blockBuffer.data()), MCULoader::kBlockBytes), first)
      << "the buffer keeps the last block";

  // Bytes of every value, the last block holding what the image has beyond the used end.
  for (int i = 0; i < 1100; ++i) MCULoader::m_firmwareBuffer[size_t(i)] = quint8(i * 37);
  MCULoader::m_dwAddressHighestUsed = kBase + 1100;
  MCULoader::m_dwLoadAddress = kBase;
  int blocks = 0;
  // Blocks start at offsets 0, 512 and 1024. The next offset, 1536, lies past the used end of 1100
  // and stops the loop.
  while (MCULoader::ComposeBlock()) {
    quint8 sum = 0;
    // The sum takes in address, data and checksum; the checksum is chosen to bring it to 0 in
    // eight bits.
    for (quint8 b : MCULoader::m_blockBuffer) sum = quint8(sum + b);
    EXPECT_EQ(sum, 0) << "block " << blocks;
    ++blocks;
  }
  EXPECT_EQ(blocks, 3);
  // The third block's address is kBase + 1024, or 1D000400, with its high byte first: byte 2 is 04
  // and byte 3 is 00.
  EXPECT_EQ(MCULoader::m_blockBuffer[3], 0x00);
  EXPECT_EQ(MCULoader::m_blockBuffer[2], 0x04);
  // Offset 1100 is byte 76 of the last block's data and sits at index 80 behind the four address
  // bytes. It is the first unused byte and must still be blank.
  EXPECT_EQ(MCULoader::m_blockBuffer[4 + 1100 - 1024], 0xFF);

  const quint8 zeros[516] = {};
  // A sum of 0 gives 0x100, which is cut to 0 in eight bits. The 516 bytes are a block without its
  // checksum.
  EXPECT_EQ(MCULoader::ComputeBlockChecksum(zeros, 516), 0);
  EXPECT_EQ(MCULoader::ComputeBlockChecksum(zeros, 0), 0);
  // No fixture cleans up here, so the static image is emptied by hand.
  MCULoader::m_firmwareBuffer.clear();
}

struct BlockCase {
  const char* what;
  std::function<void(BootRomFaults&)> faults;
  bool delivered;
  QByteArray wire;  // after the block's first transmission
  QStringList lines;
  // Expected for the current and the highest count alike, as each row sends a single block.
  quint32 retries;
  bool verbose = false;
  std::function<void(MCULoader::BootRomWaits&)> waits = [](MCULoader::BootRomWaits&) {};
};
void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.what; }

class BlockTransfer : public LoaderTest, public ::testing::WithParamInterface<BlockCase> {};

// Four address bytes, 512 program bytes and the checksum make 517. The program fills the block
// exactly, so there is no blank padding.
const QByteArray kBlock = bootrom::block(kBase, bootrom::program(512));
// The single byte sent to get back in step with the boot ROM, repeated until it answers.
const QByteArray kFill = "\xAA";

TEST_P(BlockTransfer, IsAcknowledgedOrResynchronisedAndSentAgain) {
  const BlockCase& c = GetParam();
  openNetworkToBootLoader();
  // Also clears the log, so the wire compared below starts with the block and not with UPD.
  enterDownload();
  // Set after the download is open, so the faults meet the block and not the entry letters.
  setBootRom(c.faults);
  c.waits(MCULoader::bootRomWaits);
  Globals::m_Verbose = c.verbose;
  MCULoader::m_dwHighestBlockRetries = 0;
  // A block adds to this total and must not reset it, unlike the current count: one retry makes it
  // 5.
  MCULoader::m_dwTotalBlockRetries = 4;  // from an earlier load of the same run

  EXPECT_EQ(MCULoader::WriteBlockToRadio(reinterpret_cast<const quint8*>(kBlock.constData()), 517, "A"),
            c.delivered);
  // Compared as hex text, so a failure prints readable bytes.
  EXPECT_EQ(wire().toHex(), (kBlock + c.wire).toHex());
  EXPECT_EQ(bootrom::withoutTraffic(output.transcript()), c.lines);
  EXPECT_EQ(MCULoader::m_dwCurrentBlockRetries, c.retries);
  EXPECT_EQ(MCULoader::m_dwHighestBlockRetries, c.retries);
  EXPECT_EQ(MCULoader::m_dwTotalBlockRetries, 4 + c.retries);
  if (c.delivered) EXPECT_EQ(sim.state().flash.left(512), bootrom::program(512));
}

// After a refusal one fill byte goes out, is answered with N, and the block is repeated. Ten
// refusals mean ten transmissions: the first, which the wire column leaves out, and nine repeats.
// The last refusal is still followed by its fill byte but by no further block, and counts as retry
// 10. With two bytes lost the boot ROM holds 515 of 517, so it takes two fill bytes to get its N.
// With no answer at all, the sender gives up after 517 fill bytes, a whole block's length, and
// counts no retry.
INSTANTIATE_TEST_SUITE_P(
    Table, BlockTransfer,
    ::testing::Values(
        BlockCase{"acknowledged at once", [](BootRomFaults&) {}, true, "", {}, 0},
        BlockCase{"refused once", [](BootRomFaults& f) { f.refuseBlocks = 1; }, true, kFill + kBlock,
                  {"Retry 1 successful at address 1D000000"}, 1},
        BlockCase{"refused once, verbose", [](BootRomFaults& f) { f.refuseBlocks = 1; }, true, kFill + kBlock,
                  {"Regained synchronization with N after 1 bytes", "Retry 1 successful at address 1D000000"}, 1,
                  true},
        // The boot ROM waits for two more bytes: the second fill byte completes the block.
        BlockCase{"two bytes lost inside the block", [](BootRomFaults& f) { f.dropFrom = 100, f.dropCount = 2; },
                  true, kFill + kFill + kBlock,
                  {"Regained synchronization with N after 2 bytes", "Retry 1 successful at address 1D000000"}, 1,
                  true},
        BlockCase{"refused ten times", [](BootRomFaults& f) { f.refuseBlocks = 10; }, false,
                  (kFill + kBlock).repeated(9) + kFill, {}, 10},
        // A boot ROM that answers none of the fill bytes is gone: the block is not sent again.
        BlockCase{"no answer to any fill byte: not delivered",
                  [](BootRomFaults& f) { f.dropFrom = 0, f.dropCount = 2 * 517; }, false, kFill.repeated(517), {}, 0,
                  true,
                  [](MCULoader::BootRomWaits& w) {
                    w.blockTicks = 6;
                    // None of the 517 fill bytes is answered in this row, so any wait per byte
                    // would be multiplied by 517.
                    w.fillTicks = 0;
                  }}));

}  // namespace
