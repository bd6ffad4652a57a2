// One firmware load from end to end against the simulator: what reaches the amplifier, its flash, the lines, the bar, and every way a load stops.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "firmware/FirmwareState.h"
#include "firmware/LoadWindow.h"
#include "LoaderFixture.h"

namespace {

using bootrom::kBase;

const QString kName = FirmwareFolder::kName;
const QString kVerified = "QLX3742 firmware file \"qlx3742fw125.hex\" verified";
const QString kFailed = "Verification of QLX3742 firmware file \"qlx3742fw125.hex\" failed";
const QString kErasing = "Erasing flash memory";
const QString kSending = "Sending firmware file \"qlx3742fw125.hex\" to QLX3742";
// The lines of a successful revision check, in order. Tests append them with kComplete after it; a
// load that fails has neither.
const QStringList kRevisionChecked = {"Loaded firmware revision 01.25", "QLX3742 responded with revision 01.25",
                                      "QLX3742 verification succeeded"};
const QString kComplete = "Firmware load is complete";
// 600 bytes make two blocks, 512 and 88, so the program covers both a full block and a part-filled
// one.
const QByteArray kProgram = bootrom::program(600);

// Common start for the load tests: the amplifier is already in its boot loader on a network link,
// so no hand-over comes first and the bytes on the wire begin with "UPD".
class LoadDriver : public LoaderTest {
 protected:
  void SetUp() override {
    // The base set-up goes first, since the steps after it use the simulator and the window it
    // provides.
    LoaderTest::SetUp();
    openNetworkToBootLoader();
    // Shortens the real wait to 100 ms; the log line still says 3 seconds, so a test that reads
    // the log expects that text.
    MCULoader::bootRomWaits.resetMs = 100;
  }
  // What the amplifier received from the end block on.
  QByteArray afterBlocks(const QByteArray& program) const {
    const QByteArray start = "UPD" + bootrom::blocksOf(program);
    // EXPECT and not ASSERT: the ASSERT macros return without a value, which a function returning
    // QByteArray does not allow. After a mismatch the rest is still returned, so the caller's
    // comparison may fail as well.
    EXPECT_TRUE(wire().startsWith(start));
    return wire().mid(start.size());
  }
};

TEST_F(LoadDriver, ASmallImageGoesOutBlockByBlockAndLandsInTheFlash) {
  folder.write(hex::image(kProgram));
  LoadWindow* loadWindow = LoadWindow::instance();  // not shown: only its bar and log are used
  Globals::m_loadingfirmware = true;

  ASSERT_TRUE(MCULoader::Load());
  // Compared as hex, so that a failure can be read byte by byte. The order is the three single
  // commands, two blocks, the end block, the version query and the reset; the commands starting
  // with "^" follow once the main firmware runs.
  EXPECT_EQ(wire().toHex(), ("UPD" + bootrom::blocksOf(kProgram) + bootrom::endBlock() + "V;R" +
                             "^I;^rv;^sn;").toHex());
  const AmpState amp = sim.state();
  ASSERT_EQ(amp.flash.size(), MCULoader::kImageSize);
  EXPECT_EQ(amp.flash.left(600), kProgram);
  // The rest of the flash must read blank, which covers the unused tail of the second block as
  // well as everything behind it.
  EXPECT_EQ(amp.flash.mid(600), QByteArray(MCULoader::kImageSize - 600, '\xFF'));
  EXPECT_TRUE(amp.downloadEnded);
  EXPECT_EQ(amp.mode, SimMode::MainFirmware);

  EXPECT_EQ(output.transcript(), QStringList({kVerified, kErasing, kSending}) + kRevisionChecked + QStringList{kComplete});
  // The window's log holds three lines that the transcript does not: the start of verification,
  // the preparation and the reset wait. SkipEmptyParts drops the empty piece that a closing line
  // end would leave.
  EXPECT_EQ(loadWindow->ActivityLog()->text().split('\n', Qt::SkipEmptyParts),
            QStringList({"Verifying file \"qlx3742fw125.hex\"", kVerified, "Preparing QLX3742 for firmware download",
                         kErasing, kSending, "Waiting 3 seconds for reset to complete"}) +
                kRevisionChecked + QStringList{kComplete});
  // The bar spans the used image, and its last step passes the end.
  EXPECT_EQ(loadWindow->ProgressBar1()->barMaximum(), 600);
  // The bar moves a whole block at a time: two steps of 512 give 1024, against a maximum of 600
  // used bytes.
  EXPECT_EQ(loadWindow->ProgressBar1()->barValue(), 1024);
  EXPECT_EQ(window->MCUinstalledText()->text(), "01.25");
  EXPECT_TRUE(MCULoader::m_firmwareBuffer.empty()) << "the image goes once the download has ended";
  EXPECT_FALSE(MCULoader::bs);
  delete loadWindow;
}

// The boot ROM may take its time over a block: an acknowledgement a second late is still in
// time, and no block goes out twice.
TEST_F(LoadDriver, BlocksAcknowledgedASecondLateAreNotSentAgain) {
  // The delay applies to the blocks' acknowledgements. A loader that gave up within that second
  // would send a block again, and the exact comparison of the wire below would show it twice.
  setBootRom([](BootRomFaults& f) { f.blockAnswerDelayMs = 1000; });
  folder.write(hex::image(kProgram));

  ASSERT_TRUE(MCULoader::Load());
  EXPECT_EQ(wire().toHex(), ("UPD" + bootrom::blocksOf(kProgram) + bootrom::endBlock() + "V;R" +
                             "^I;^rv;^sn;").toHex());
  EXPECT_EQ(sim.state().flash.left(600), kProgram);
  EXPECT_EQ(MCULoader::m_dwTotalBlockRetries, 0u);
  EXPECT_EQ(output.transcript(), QStringList({kVerified, kErasing, kSending}) + kRevisionChecked + QStringList{kComplete});
}

TEST_F(LoadDriver, VerboseLinesShowEveryByteSentAndEveryAnswer) {
  folder.write(hex::image(kProgram));
  Globals::m_Verbose = true;
  LoadWindow* loadWindow = LoadWindow::instance();
  Globals::m_loadingfirmware = true;

  ASSERT_TRUE(MCULoader::Load());
  const QStringList lines = loadWindow->ActivityLog()->text().split('\n', Qt::SkipEmptyParts);
  QStringList sends;
  // The time differs from run to run, so it is matched but not kept. The number of spaces is kept,
  // as it tells two kinds of answer line apart. The raw string needs its own delimiter because the
  // pattern contains a bracket followed by a quote, which would end a plain one.
  static const QRegularExpression response(R"re(^Response "([^"]*)"( {3}| {4})\d* msec$)re");
  QStringList answers;
  for (const QString& line : lines) {
    if (line.startsWith("Send ")) sends << line;
    if (line.startsWith("Response ")) {
      const QRegularExpressionMatch m = response.match(line);
      EXPECT_TRUE(m.hasMatch()) << line.toStdString();
      // Joins the answer and the number of spaces, as in "A|3". A line that does not match gives
      // "|0", so the comparison of the whole list fails too.
      answers << m.captured(1) + "|" + QString::number(m.captured(2).size());
    }
  }
  // The length is written out because every block, the end block included, takes 517 bytes on the
  // wire: 512 of data and 5 around them.
  const auto dump = [](const QByteArray& bytes) { return "Send 517 bytes 0x" + QString::fromLatin1(bytes.toHex().toUpper()); };
  // Single commands show as text, blocks as hex. "^I;" and "^sn;" also go out in such a load, as
  // the wire in the first test shows, but they have no Send line here.
  EXPECT_EQ(sends, QStringList({"Send \"U\"", "Send \"P\"", "Send \"D\"", dump(bootrom::blocksOf(kProgram).left(517)),
                                dump(bootrom::blocksOf(kProgram).mid(517)), dump(bootrom::endBlock()),
                                "Send \"V;\"", "Send \"R\"", "Send \"^rv;\""}));
  // Four spaces mark the answers to the three 517-byte sends. A data block is acknowledged with
  // "A", the end block with "B".
  EXPECT_EQ(answers, QStringList({"A|3", "A|3", "D|3", "A|4", "A|4", "B|4", "V1.00;|3", "^RV01.25;|3"}));
  EXPECT_TRUE(lines.contains("Verifying firmware load"));
  EXPECT_FALSE(lines.contains("Total number of block retries was 0")) << "no retries, no statistics";
  delete loadWindow;
}

struct StopCase {
  const char* what;
  // Since empty means absent, a file of zero length cannot be a row of this table.
  QByteArray contents;  // empty: no file at all
  QStringList lines;
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.what; }

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test base beside the one LoadDriver already has.
class LoadStopsBeforeSending : public LoadDriver, public ::testing::WithParamInterface<StopCase> {};

// A record of the program, spoilt at a position.
QByteArray spoilt(int position, const QByteArray& text) {
  // Data starts at position 9 and the checksum at 17; the checksum is not worked out again.
  // Replacing position 0 with ":" changes nothing, which is how one row gets an intact record.
  return hex::data(0x0000, QByteArray::fromHex("12345678")).replace(position, text.size(), text);
}

TEST_P(LoadStopsBeforeSending, WritesTheFileFaultAndSendsNothing) {
  const StopCase& c = GetParam();
  if (!c.contents.isEmpty()) folder.write(c.contents);
  else VersionedFilename::m_mstrPath = kName;

  EXPECT_FALSE(MCULoader::Load());
  EXPECT_EQ(output.transcript(), c.lines);
  // Both passes over the file and the check of the reconciliation word come before the first
  // command, so a bad file costs the amplifier nothing: its flash is not yet erased.
  EXPECT_EQ(wire(), QByteArray()) << "nothing reaches the amplifier";
  EXPECT_EQ(window->MCUinstalledText()->text(), "---");
  EXPECT_FALSE(MCULoader::bs);
}

// The first five rows stop in pass 1 and end with the failure verdict. The last three pass it, so
// the verified line comes first: one then fails in pass 2, one has no data inside the window, and
// one starts with two zero bytes. Linear 0x1D08 is the first address past the window, 0x1D080000.
INSTANTIATE_TEST_SUITE_P(
    Table, LoadStopsBeforeSending,
    ::testing::Values(
        StopCase{"no file at all", {}, {kFailed}},
        StopCase{"bad characters: one box for the record",
                 hex::file({hex::linear(0x1D00), spoilt(9, "ZZ#@"), hex::endOfFile()}),
                 {"box: ERROR: Bad character in BIN file", "Intel Hex checksum verification failed", kFailed}},
        StopCase{"bad record checksum", hex::file({hex::linear(0x1D00), spoilt(17, "00"), hex::endOfFile()}),
                 {"Intel Hex checksum verification failed", kFailed}},
        StopCase{"unknown record type", hex::file({hex::linear(0x1D00), hex::record(0x06, 0, "\x01"), hex::endOfFile()}),
                 {"Intel Hex file contains an unrecognized record type", kFailed}},
        StopCase{"no end record", hex::file({hex::linear(0x1D00), spoilt(0, ":")}),
                 {"End File record was not found", "Expected start character \":\" not found", kFailed}},
        StopCase{"no end record and no line end after the last record",
                 hex::linear(0x1D00) + "\n" + hex::data(0, "\x01\x02"),
                 {kVerified, "End File record was not found", "Missing intel hex end-of-file record"}},
        StopCase{"data outside the program memory only",
                 hex::file({hex::linear(0x1D08), hex::data(0, "\x01\x02"), hex::linear(0x1FC0),
                            hex::data(0x2FF0, "\x66\x77"), hex::endOfFile()}),
                 {kVerified, "Firmware file \"qlx3742fw125.hex\" holds no data for the QLX3742 program memory"}},
        StopCase{"reconciliation word zero",
                 hex::file({hex::linear(0x1D00), hex::data(0, QByteArray::fromHex("00000102")), hex::endOfFile()}),
                 {kVerified, "The computed checksum reconciliation word is zero"}}));

TEST_F(LoadDriver, DataOutsideTheProgramMemoryIsSkippedBesideAProgram) {
  folder.write(hex::file({hex::linear(0x1D00), hex::data(0, "\x01\x02"), hex::linear(0x1FC0),
                          hex::data(0x2FF0, "\x66\x77"), hex::endOfFile()}));
  ASSERT_TRUE(MCULoader::Load());
  EXPECT_EQ(sim.state().flash.left(3), QByteArray("\x01\x02\xFF", 3));
  // The bytes at 0x1FC02FF0 do not stretch the used image: its end stays at the base plus 2, which
  // one block covers.
  EXPECT_EQ(sim.state().blocksWritten, 1);
}

TEST_F(LoadDriver, ABlockRefusedTenTimesNamesItsAddressInDecimal) {
  // The addresses are the image base, 0x1D000000 or 486539264, and the same plus 512 for the
  // second block.
  for (const auto& [first, address] : {std::pair{0, "486539264"}, std::pair{1, "486539776"}}) {
    // Two loads run in one test, so the wire log has to be emptied for each; output.take() below
    // does the same for the lines.
    sim.clearLog();
    // The init capture is needed because C++17 does not let a lambda capture a structured binding
    // by its name.
    setBootRom([first = first](BootRomFaults& f) {
      // Ten refusals use up all the attempts at one block; with fewer the block would get through
      // and the load would go on.
      f.refuseBlocks = 10;
      f.refuseFromBlock = first;
    });
    folder.write(hex::image(kProgram));
    EXPECT_FALSE(MCULoader::Load());
    EXPECT_EQ(output.take(), QStringList({kVerified, kErasing, kSending,
                                          QString("Firmware Block write failed at address: ") + address}));
    EXPECT_FALSE(wire().contains("V;")) << "the download is not ended";
    EXPECT_EQ(window->MCUinstalledText()->text(), "---");
  }
}

// An amplifier that stops answering in the middle of the image: the block in progress goes out
// once, then one round of fill bytes, and the load stops at that block.
TEST_F(LoadDriver, ABootROMThatFallsSilentStopsTheLoadAtItsBlock) {
  const QByteArray program = bootrom::program(3 * 512);
  const QByteArray blocks = bootrom::blocksOf(program);
  // Shorter waits, so that the silence is noticed quickly; the order of what is sent does not
  // depend on them.
  MCULoader::bootRomWaits.blockTicks = 6;
  MCULoader::bootRomWaits.fillTicks = 0;
  sim.silentAfterBlocks(1);
  folder.write(hex::image(program));

  EXPECT_FALSE(MCULoader::Load());
  // The first block is acknowledged and the second goes out once. Then 0xAA is sent 517 times, the
  // length of one block on the wire, and the third block never follows.
  EXPECT_EQ(wire().toHex(), ("UPD" + blocks.left(2 * 517) + QByteArray(517, '\xAA')).toHex());
  EXPECT_EQ(output.transcript(), QStringList({kVerified, kErasing, kSending,
                                              "Firmware Block write failed at address: 486539776"}));
  // Silence is not counted as a retry; a refused block, which is sent again, is.
  EXPECT_EQ(MCULoader::m_dwCurrentBlockRetries, 0u);
}

// The end block likewise: its own failure lines, and the load goes on to the version query.
TEST_F(LoadDriver, ABootROMSilentAtTheEndBlockIsToldWithItsLines) {
  MCULoader::bootRomWaits.blockTicks = 6;
  MCULoader::bootRomWaits.fillTicks = 0;
  MCULoader::bootRomWaits.versionTicks = 2;
  // Both blocks of kProgram are acknowledged, so the end block is the first to go unanswered.
  sim.silentAfterBlocks(2);
  folder.write(hex::image(kProgram));

  // The load fails at the version query, which is sent six times without an answer, and not at the
  // end block: a load whose end block alone goes wrong still carries on to the reset.
  EXPECT_FALSE(MCULoader::Load());
  EXPECT_EQ(afterBlocks(kProgram).toHex(),
            (bootrom::endBlock() + QByteArray(517, '\xAA') + QByteArray("V;").repeated(6)).toHex());
  EXPECT_EQ(output.transcript(),
            QStringList({kVerified, kErasing, kSending, "QLX3742 did not acknowledge end of download",
                         "Firmware load failed. Verify file source.",
                         "box: QLX3742 did not acknowledge end of download.  Firmware load failed. Verify file "
                         "source and revision.",
                         "No Response to boot ROM query version command"}));
}

// The first identification after the reset comes garbled: the probe asks again, and the load
// is verified.
TEST_F(LoadDriver, AGarbledIdentificationAfterTheResetIsAskedAgain) {
  sim.updateState([](AmpState& s) { s.garbledIdentifications = 1; });
  folder.write(hex::image(kProgram));

  EXPECT_TRUE(MCULoader::Load());
  // "^I;" stands twice, once for the garbled answer and once for the good one. The revision is
  // asked for after that, and no extra line is written.
  EXPECT_EQ(afterBlocks(kProgram).toHex(), (bootrom::endBlock() + "V;R^I;^I;^rv;^sn;").toHex());
  EXPECT_EQ(output.transcript(), QStringList({kVerified, kErasing, kSending}) + kRevisionChecked + QStringList{kComplete});
}

TEST_F(LoadDriver, RetryStatisticsAddUpOverTheLoadsOfOneRun) {
  Globals::m_Verbose = true;
  folder.write(hex::image(kProgram));
  // take() empties the transcript, so each call sees the lines of the load just run and not those
  // of earlier ones.
  const auto statistics = [this] {
    QStringList found;
    for (const QString& line : output.take())
      if (line.startsWith("Total number") || line.startsWith("Greatest number")) found << line;
    return found;
  };
  ASSERT_TRUE(MCULoader::Load());
  EXPECT_EQ(statistics(), QStringList{}) << "no block resent yet";

  setBootRom([](BootRomFaults& f) { f.refuseBlocks = 2; });
  ASSERT_TRUE(MCULoader::Load());
  EXPECT_EQ(statistics(), QStringList({"Total number of block retries was 2",
                                       "Greatest number of retries for any block was 2"}));

  setBootRom([](BootRomFaults& f) { f.refuseBlocks = 1; });
  ASSERT_TRUE(MCULoader::Load());
  // The total adds up, 2 + 1 = 3, while the greatest number stays at 2 because one retry does not
  // exceed it. Load must therefore not set these counters back to zero.
  EXPECT_EQ(statistics(), QStringList({"Total number of block retries was 3",
                                       "Greatest number of retries for any block was 2"}));
}

TEST_F(LoadDriver, AnUnacknowledgedEndBlockIsReportedAndTheLoadGoesOn) {
  // "A" acknowledges a data block; the end block needs "B", so this answer counts as a refusal.
  setBootRom([](BootRomFaults& f) { f.endBlockReply = "A"; });
  folder.write(hex::image(kProgram));

  EXPECT_TRUE(MCULoader::Load());
  // Ten attempts, each followed by one 0xAA, and then the version query as usual. The load returns
  // true because the revision reported after the reset matches.
  EXPECT_EQ(afterBlocks(kProgram).toHex(),
            ((bootrom::endBlock() + "\xAA").repeated(10) + "V;R^I;^rv;^sn;").toHex());
  EXPECT_EQ(output.transcript(),
            QStringList({kVerified, kErasing, kSending, "QLX3742 did not acknowledge end of download",
                         "Firmware load failed. Verify file source.",
                         "box: QLX3742 did not acknowledge end of download.  Firmware load failed. Verify file "
                         "source and revision."}) +
                kRevisionChecked + QStringList{kComplete});
}

TEST_F(LoadDriver, ABootROMThatGivesNoVersionIsNotReset) {
  setBootRom([](BootRomFaults& f) { f.versionReply = ""; });
  folder.write(hex::image(kProgram));

  EXPECT_FALSE(MCULoader::Load());
  // Six queries and nothing after them: no "R" is sent, which is why the simulator is still in its
  // boot loader at the end.
  EXPECT_EQ(afterBlocks(kProgram), bootrom::endBlock() + QByteArray("V;").repeated(6));
  EXPECT_EQ(output.transcript(), QStringList({kVerified, kErasing, kSending,
                                              "No Response to boot ROM query version command"}));
  EXPECT_EQ(sim.mode(), SimMode::BootLoader);
}

TEST_F(LoadDriver, ARevisionOtherThanTheFilesFailsWithBothVersionsNamed) {
  // The loaded revision is taken from this text in the window, not from the file name, so changing
  // the text is enough to make the two versions differ.
  window->MCUavailableText()->setText("01.26");
  sim.updateState([](AmpState& s) { s.revisionAfterReset = "01.25"; });
  folder.write(hex::image(kProgram));

  EXPECT_FALSE(MCULoader::Load());
  // The box takes the place of the three lines of a good revision check, and the completion line
  // is absent too.
  EXPECT_EQ(output.transcript(),
            QStringList({kVerified, kErasing, kSending, "Firmware verification failed",
                         "box: Loaded firmware revision \"01.26\". QLX3742 responded with revision \"01.25\""}));
  EXPECT_EQ(window->MCUinstalledText()->text(), "01.25") << "the revision the amplifier now reports";
}

}  // namespace
