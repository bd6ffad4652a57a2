// Pass 2: the image built from a verified file, its used end and its reconciliation word.
#include <gtest/gtest.h>

#include <vector>

#include "HexFixtures.h"
#include "LoaderOutput.h"
#include "firmware/MCULoader.h"

namespace {

using MCULoader::kImageBase;

// An image of blank bytes with bytes written at offset.
struct ExpectedImage {
  // The window is 0x80000 bytes, offsets 0 to 0x7FFFF, and 0xFF is the blank value. A test puts
  // down only the bytes it expects, so a stray byte elsewhere in the image shows as a difference.
  std::vector<quint8> bytes = std::vector<quint8>(0x80000, 0xFF);
  // The offset counts from the image base and is not an address. Nothing checks the range, so
  // offset plus data size must stay within 0x80000. A later put overwrites an earlier one, as a
  // later record does. A plain literal passed as data ends at its first zero byte; data holding
  // zeros needs fromHex or an explicit length.
  void put(int offset, const QByteArray& data) {
    for (int i = 0; i < data.size(); ++i) bytes[size_t(offset + i)] = quint8(data[i]);
  }
};

// The first offset at which the image differs from the expected one, or -1.
qint64 firstDifference(const std::vector<quint8>& expected) {
  const auto& image = MCULoader::m_firmwareBuffer;
  // Different sizes count as a difference where the shorter one ends, so an empty image gives 0
  // and not -1. The loop below can then index both with the same i.
  if (image.size() != expected.size()) return qint64(std::min(image.size(), expected.size()));
  for (size_t i = 0; i < image.size(); ++i)
    if (image[i] != expected[i]) return qint64(i);
  return -1;
}

// Runs pass 2 alone, without ValidateIntelHex before it, so files that pass 1 would refuse can be
// tried too. The folder object lives just for this call; the checks afterwards read what the fill
// left in MCULoader's static members.
bool fill(const QByteArray& contents) {
  FirmwareFolder folder;
  folder.write(contents);
  return MCULoader::FillFirmwareBuffer();
}

TEST(FirmwareImage, SmallFileGivesItsBytesInTheWindowAndBlanksEverywhereElse) {
  LoaderOutput output;
  // An address record holds for the data records after it: linear 0x1D00 makes offset 0x0100 the
  // address 0x1D000100. The record at 0x1CFFFFF8 runs to 0x1D000007, so its last eight bytes would
  // fall on offsets 0 to 7. They must not show there, because a record starting below the window
  // is dropped whole.
  const QByteArray file = hex::file({
      hex::data(0x0000, "\x01\x02"),  // before any extended address: below the window
      hex::linear(0x1D00),
      hex::data(0x0000, hex::counting(16)),
      hex::data(0x0010, hex::counting(16, 0x10)),
      hex::data(0x0004, "\x99"),  // the later record wins
      hex::data(0x0100, "\xAA\xBB\xFF\xFF"),  // blank bytes at the top are not used
      hex::data(0x0200, {}),
      hex::record(0x05, 0, QByteArray::fromHex("1D000000")),
      hex::linear(0x1CFF),
      hex::data(0xFFF8, hex::counting(16, 0x80)),  // starts below, tail inside: skipped
      hex::linear(0x1D08),
      hex::data(0x0000, "\x55"),  // above the window
      hex::linear(0x1FC0),
      hex::data(0x2FF0, "\x66\x77"),  // configuration words far above
      hex::endOfFile(),
  });
  ASSERT_TRUE(fill(file));

  ExpectedImage expected;
  expected.put(0x0000, hex::counting(16));
  expected.put(0x0010, hex::counting(16, 0x10));
  // Has to follow the put at offset 0, since it replaces the fifth byte of that run just as the
  // later record does in the file.
  expected.put(0x0004, "\x99");
  expected.put(0x0100, "\xAA\xBB");
  EXPECT_EQ(firstDifference(expected.bytes), -1);
  EXPECT_EQ(MCULoader::m_dwAddressLimitLow, kImageBase);
  // The high limit is the last address of the window: 0x1D000000 + 0x80000 - 1.
  EXPECT_EQ(MCULoader::m_dwAddressLimitHigh, 0x1D07FFFFu);
  EXPECT_EQ(MCULoader::m_pbStart, 0);
  EXPECT_EQ(MCULoader::m_pbEnd, 0x7FFFE);
  // One past the last byte that is not 0xFF. The record at 0x0100 fills offsets 0x100 to 0x103,
  // but its last two bytes are blank, so 0x101 is the last used offset and the result is 0x102.
  EXPECT_EQ(MCULoader::GetHighestUsedAddress(), kImageBase + 0x102);
  EXPECT_FALSE(MCULoader::bs) << "pass 2 closes its stream";
  EXPECT_EQ(output.transcript(), QStringList{}) << "skipped records give no line";
}

// Both passes and the reconciliation check run here in the order of a load, on one file that stays
// in place throughout. The single line expected at the end comes from pass 1; pass 2 and
// FixupChecksum add none.
TEST(FirmwareImage, AVerifiedFileIsReadAgainIntoTheImageOfTheLoad) {
  FirmwareFolder folder;
  folder.write(hex::file({hex::linear(0x1D00), hex::data(0x0000, QByteArray::fromHex("0102")),
                          hex::data(0x0400, QByteArray::fromHex("0304")), hex::endOfFile()}));
  LoaderOutput output;

  ASSERT_TRUE(MCULoader::ValidateIntelHex(FirmwareFolder::kName));
  ASSERT_TRUE(MCULoader::bs) << "pass 1 leaves its stream for the load to close";
  ASSERT_TRUE(MCULoader::FillFirmwareBuffer());
  EXPECT_EQ(MCULoader::FixupChecksum(), 0);
  ExpectedImage expected;
  expected.put(0x0000, QByteArray::fromHex("0102"));
  expected.put(0x0400, QByteArray::fromHex("0304"));
  EXPECT_EQ(firstDifference(expected.bytes), -1);
  // 0x402 is 1026 used bytes; at 512 bytes a block that is two full blocks and two bytes in a
  // third.
  EXPECT_EQ(MCULoader::GetHighestUsedAddress(), kImageBase + 0x402) << "three blocks to send";
  EXPECT_EQ(output.transcript(), QStringList{"QLX3742 firmware file \"qlx3742fw125.hex\" verified"});
}

TEST(FirmwareImage, TopOfTheWindowKeepsBytesUpToItsLastFillableOffset) {
  ASSERT_TRUE(fill(hex::file({
      hex::linear(0x1D07),
      hex::data(0xFFF0, hex::counting(16, 0x40)),  // its 16th byte would be offset 0x7FFFF
      hex::data(0xFFFF, "\x11"),                   // starts at the high limit: skipped
      hex::endOfFile(),
  })));

  ExpectedImage expected;
  // A record that starts inside the window is cut at the top and not dropped: 0x40 to 0x4E land on
  // 0x7FFF0 to 0x7FFFE, and the sixteenth byte, 0x4F, is left out.
  expected.put(0x7FFF0, hex::counting(15, 0x40));
  EXPECT_EQ(firstDifference(expected.bytes), -1);
  EXPECT_EQ(MCULoader::GetHighestUsedAddress(), kImageBase + 0x7FFFF);
}

TEST(FirmwareImage, SegmentAddressReplacesTheLinearOneAndEveryFillStartsBlank) {
  // Leaves 0x42 at offset 0x300 as a marker. The second file never writes there, so a fill that
  // kept the old buffer would show up as a difference at 0x300.
  ASSERT_TRUE(fill(hex::file({hex::linear(0x1D00), hex::data(0x0300, "\x42"), hex::endOfFile()})));
  ASSERT_EQ(MCULoader::m_firmwareBuffer[0x300], 0x42);

  // The segment value is shifted by four bits: 0x1000 gives 0x10000. Were it added to the linear
  // base, 0x21 would land at offset 0x10000; were it ignored, at offset 0. Both must stay blank.
  ASSERT_TRUE(fill(hex::file({
      hex::linear(0x1D00),
      hex::segment(0x1000),           // 0x10000: far below the window
      hex::data(0x0000, "\x21"),
      hex::linear(0x1D00),
      hex::data(0x0001, "\x22"),
      hex::endOfFile(),
  })));
  ExpectedImage expected;
  expected.put(0x0001, "\x22");
  EXPECT_EQ(firstDifference(expected.bytes), -1) << "nothing of the earlier file stays";
}

TEST(FirmwareImage, BlankImagesStillGiveOneBlockToSend) {
  ASSERT_TRUE(fill(hex::file({hex::endOfFile()})));
  // With nothing used, the result is the same as for a single byte at offset 0, so this value
  // alone cannot tell an empty image from a one-byte one.
  EXPECT_EQ(MCULoader::GetHighestUsedAddress(), kImageBase + 1);

  ASSERT_TRUE(fill(hex::file({hex::linear(0x1D00), hex::data(0, QByteArray::fromHex("5A")), hex::endOfFile()})));
  EXPECT_EQ(MCULoader::GetHighestUsedAddress(), kImageBase + 1) << "only offset 0 used";

  // 256 addresses from the base, the last byte 0xFF: it does not count as used.
  ASSERT_TRUE(fill(hex::file({hex::linear(0x1D00), hex::data(0, hex::counting(128)),
                              hex::data(0x80, hex::counting(128, 0x80)), hex::endOfFile()})));
  // The bytes count up from 0x00, so offset 254 holds 0xFE and is the last used one; one past it
  // is 255. What counts is the value of a byte, not whether a record wrote it.
  EXPECT_EQ(MCULoader::GetHighestUsedAddress(), kImageBase + 255);
}

TEST(FirmwareImage, PassTwoPassesOverWhatStandsBetweenRecords) {
  LoaderOutput output;
  // Joined by hand, because hex::file puts its own line ends between records. Pass 1 refuses a
  // blank, a tab or other text before a colon; pass 2 reads on to the next record.
  ASSERT_TRUE(fill(hex::linear(0x1D00) + " \t" + hex::data(0, "\x33") + "junk\r\n" +
                   hex::endOfFile()));
  EXPECT_EQ(MCULoader::m_firmwareBuffer[0], 0x33);
  EXPECT_EQ(output.transcript(), QStringList{});
}

struct BadImageFile {
  const char* what;
  QByteArray contents;
  QStringList lines;
};
// GoogleTest finds this by argument lookup, so it must stand in the namespace of its type. It
// names the row in the output in place of a dump of the object's bytes.
void PrintTo(const BadImageFile& c, std::ostream* os) { *os << c.what; }

class FirmwareImageBadFiles : public ::testing::TestWithParam<BadImageFile> {};

TEST_P(FirmwareImageBadFiles, FailWithTheirLines) {
  FirmwareFolder folder;
  folder.write(GetParam().contents);
  LoaderOutput output;

  EXPECT_FALSE(MCULoader::FillFirmwareBuffer());
  EXPECT_EQ(output.transcript(), GetParam().lines);
  EXPECT_FALSE(MCULoader::bs);
}

// The text is ":0400000012345678E8": count at position 1, address at 3, type at 7, data at 9,
// checksum at 17. The bytes add up to 0x118, and 0xE8 brings the low byte to zero. The
// replacements in the table below rely on these positions.
const QByteArray kRecord = hex::data(0x0000, QByteArray::fromHex("12345678"));
const QString kMissingEnd = "Missing intel hex end-of-file record";

// The wording differs from that of pass 1, so a line tells which pass refused the file. In the
// last row four digits are bad but one box appears; without 0x12 and 0x34 the sum no longer holds,
// hence the checksum line after it.
INSTANTIATE_TEST_SUITE_P(
    Table, FirmwareImageBadFiles,
    ::testing::Values(
        // Pass 1 lets this one through: its stream ends right after the data record.
        BadImageFile{"no end record, nothing after the last record", hex::linear(0x1D00) + "\n" + kRecord,
                     {"End File record was not found", kMissingEnd}},
        BadImageFile{"no end record, a line end after the last record", hex::file({kRecord}),
                     {"End File record was not found", kMissingEnd}},
        BadImageFile{"no end record, a stray character at the end", hex::file({kRecord}) + "x",
                     {kMissingEnd}},
        BadImageFile{"file ends inside a record", kRecord.left(11),
                     {"End File record was not found", kMissingEnd}},
        BadImageFile{"wrong record checksum",
                     hex::file({QByteArray(kRecord).replace(17, 2, "00"), hex::endOfFile()}),
                     {"intel hex line checksum error"}},
        BadImageFile{"record type 06", hex::file({hex::record(0x06, 0, {}), hex::endOfFile()}),
                     {"Unrecognized intel hex record type"}},
        BadImageFile{"bad characters", hex::file({QByteArray(kRecord).replace(9, 4, "zzzz"),
                                                  hex::endOfFile()}),
                     {"box: ERROR: Bad character in BIN file", "intel hex line checksum error"}}));

TEST(FirmwareImage, MissingFileFailsWithoutALine) {
  FirmwareFolder folder;
  // FillFirmwareBuffer takes no name, so the absent file is named through this shared path. In a
  // whole load pass 1 has already written its failure verdict for such a file.
  VersionedFilename::m_mstrPath = "qlx3742fw999.hex";
  LoaderOutput output;
  EXPECT_FALSE(MCULoader::FillFirmwareBuffer());
  EXPECT_EQ(output.transcript(), QStringList{});
}

// The reconciliation sum is taken as 0: only a zero word stops the load, and no image is
// rewritten.
TEST(FirmwareImage, FixupChecksumRefusesOnlyAZeroReconciliationWord) {
  // The word is the two bytes at offsets 0 and 1, and both must be zero to be refused: 00 01 and
  // 01 00 pass. A lone 00 reads with the blank 0xFF after it, and empty data leaves both bytes
  // blank. Result 1 stops the load, 0 lets it go on.
  const struct {
    QByteArray first;
    quint8 result;
  } cases[] = {{QByteArray::fromHex("0000"), 1}, {QByteArray::fromHex("0001"), 0},
               {QByteArray::fromHex("0100"), 0}, {QByteArray::fromHex("1234"), 0},
               {QByteArray::fromHex("00"), 0},  // offset 1 stays blank
               {{}, 0}};
  for (const auto& c : cases) {
    ASSERT_TRUE(fill(hex::file({hex::linear(0x1D00), hex::data(0, c.first),
                                hex::data(0x10, "\x5A"), hex::endOfFile()})));
    // A copy and not a reference, since FixupChecksum works on the same static buffer and a change
    // would otherwise go unseen.
    const std::vector<quint8> before = MCULoader::m_firmwareBuffer;
    EXPECT_EQ(MCULoader::FixupChecksum(), c.result) << c.first.toHex().constData();
    EXPECT_TRUE(MCULoader::m_firmwareBuffer == before) << c.first.toHex().constData();
  }
}

}  // namespace
