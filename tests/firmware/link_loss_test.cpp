// The serial link vanishing in the middle of a firmware load, at the line's real speed and with the amplifier's own waits: the load ends within seconds with the failure lines of the step it was in, the port's reason first.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "LoaderFixture.h"

namespace {

const QString kVerified = "QLX3742 firmware file \"qlx3742fw125.hex\" verified";
const QString kErasing = "Erasing flash memory";
const QString kSending = "Sending firmware file \"qlx3742fw125.hex\" to QLX3742";

// Stands for the loss line in the expected lines.
const QString kLoss = "(loss)";

struct LossCase {
  const char* what;
  int programBytes;
  bool fromMainFirmware;    // the load starts with the hand-over
  int hangUpAfterReceived;  // the line goes once this many bytes came; -1: see the next
  int hangUpAfterBlocks;    // the line goes once this many blocks are acknowledged; -1: none
  QStringList lines;        // after the verdict on the file
};
void PrintTo(const LossCase& c, std::ostream* os) { *os << c.what; }

class LinkLostMidLoad : public LoaderTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(LinkLostMidLoad, EndsTheLoadWithinSecondsWithTheStepsFailureLines) {
  const LossCase& c = GetParam();
  openSerial(38400);
  if (c.fromMainFirmware) {
    Globals::m_FirmwareStatus = "Main";
    MCULoader::bootRomWaits.handOverMs = 300;  // the wait itself is not what is looked at here
  } else {
    sim.setMode(SimMode::BootLoader);
    Globals::m_FirmwareStatus = "BootLoader";
  }
  if (c.hangUpAfterReceived >= 0) sim.hangUpAfterReceived(c.hangUpAfterReceived);
  if (c.hangUpAfterBlocks >= 0) sim.hangUpAfterBlocks(c.hangUpAfterBlocks);
  folder.write(hex::image(bootrom::program(c.programBytes)));
  QStringList expected = QStringList{kVerified} + c.lines;
  expected.replaceInStrings(kLoss, "Lost the serial port " + sim.ptyPath() + ": Input/output error");

  QElapsedTimer clock;
  clock.start();
  EXPECT_FALSE(MCULoader::Load());
  // Blind, the erase would wait its 15 s, and every block would be sent ten times with a full
  // resynchronisation in between: over fifteen minutes.
  EXPECT_LT(clock.elapsed(), 8000);
  EXPECT_EQ(output.transcript(), expected);
  EXPECT_FALSE(serial.isOpen()) << "the dead port is closed";
}

INSTANTIATE_TEST_SUITE_P(
    Table, LinkLostMidLoad,
    ::testing::Values(
        LossCase{"after the hand-over: the unlock gets no answer", 100, true, 4, -1,
                 {kLoss, "No response to Boot ROM Program Erase Unlock command"}},
        LossCase{"after the erase command: no answer to it", 100, false, 2, -1,
                 {kErasing, kLoss, "No response to Boot ROM Erase Program Flash command"}},
        LossCase{"after the first of three blocks: the second fails", 3 * 512, false, -1, 1,
                 {kErasing, kSending, kLoss, "Firmware Block write failed at address: 486539776"}},
        LossCase{"after the last block: the end block and the version query fail", 512, false, -1, 1,
                 {kErasing, kSending, kLoss, "QLX3742 did not acknowledge end of download",
                  "Firmware load failed. Verify file source.",
                  "box: QLX3742 did not acknowledge end of download.  Firmware load failed. Verify file source "
                  "and revision.",
                  "No Response to boot ROM query version command"}}));

}  // namespace
