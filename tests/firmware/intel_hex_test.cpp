// Pass 1 over Intel HEX files: what it accepts, and the lines each bad file gives.
#include <gtest/gtest.h>

#include "firmware/FirmwareState.h"
#include "firmware/MCULoader.h"
#include "HexFixtures.h"
#include "LoaderOutput.h"

namespace {

// This verdict and the next come from ValidateIntelHex; Verify, which runs the same checks on a
// full path, writes neither.
const QString kVerified = "QLX3742 firmware file \"qlx3742fw125.hex\" verified";
const QString kFailed = "Verification of QLX3742 firmware file \"qlx3742fw125.hex\" failed";
const QString kBadCharacterBox = "box: ERROR: Bad character in BIN file";
const QString kNoStart = "Expected start character \":\" not found";
const QString kNoEnd = "End File record was not found";
const QString kChecksum = "Intel Hex checksum verification failed";
const QString kUnknownType = "Intel Hex file contains an unrecognized record type";
const QString kWrongCount = "Intel Hex file contains a record with a wrong byte count";

// A good data record, ":0400000012345678" + checksum, and the same with its text changed.
const QByteArray kRecord = hex::data(0x0000, QByteArray::fromHex("12345678"));
// Overwrites as many characters as text has, so the length stays the same. Data digits start at
// position 9 and the checksum at 17. The checksum is not worked out again, so a digit whose value
// changes also breaks the sum.
QByteArray changed(int position, const QByteArray& text) {
  return QByteArray(kRecord).replace(position, text.size(), text);
}

struct BadFile {
  const char* what;
  QByteArray contents;
  QStringList lines;  // before the verdict line
  // Tells an absent file from an empty one, as contents is empty for both: the empty file gives
  // two lines before the verdict, the absent one none.
  bool noFile = false;
};
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.what; }

class IntelHexBadFiles : public ::testing::TestWithParam<BadFile> {};

TEST_P(IntelHexBadFiles, GiveTheirLinesOnceThenTheFailureVerdict) {
  const BadFile& c = GetParam();
  FirmwareFolder folder;
  // Without the write, the folder holds no file of that name and pass 1 has nothing to open.
  if (!c.noFile) folder.write(c.contents);
  LoaderOutput output;

  EXPECT_FALSE(MCULoader::ValidateIntelHex(FirmwareFolder::kName)) << c.what;
  // The whole transcript is compared, so a repeated line or a second verdict fails the row as
  // surely as a wrong one.
  EXPECT_EQ(output.transcript(), c.lines + QStringList{kFailed}) << c.what;
}

// A bad digit reads as 0: "Z" at position 10 turns 0x12 into 0x10, the sum comes to 0xFE instead
// of 0, and the checksum line follows the box. The count rows fix the data size by type: none for
// 01, two bytes for 02 and 04, four for 03 and 05. ":00000004FC" has a correct sum, so its count
// alone is at fault. A file that runs out between records gives two lines, one that runs out
// inside a record gives one.
INSTANTIATE_TEST_SUITE_P(
    Table, IntelHexBadFiles,
    ::testing::Values(
        // The digit counts as 0: here a "0" was expected, so the sum still holds.
        BadFile{"bad character where 0 stood", hex::file({changed(3, "G"), hex::endOfFile()}),
                {kBadCharacterBox}},
        BadFile{"bad character in the data", hex::file({changed(10, "Z"), hex::endOfFile()}),
                {kBadCharacterBox, kChecksum}},
        BadFile{"several bad characters in one record: one box",
                hex::file({changed(9, "ZZ#@zz"), hex::endOfFile()}), {kBadCharacterBox, kChecksum}},
        BadFile{"bad characters in a second record stop the pass there",
                hex::file({kRecord, changed(9, "ZZ"), changed(9, "YY")}),
                {kBadCharacterBox, kChecksum}},
        BadFile{"wrong record checksum", hex::file({changed(17, "00"), hex::endOfFile()}),
                {kChecksum}},
        BadFile{"record type 06", hex::file({hex::record(0x06, 0, "\x01"), hex::endOfFile()}),
                {kUnknownType}},
        BadFile{"record type FF", hex::file({kRecord, hex::record(0xFF, 0, {})}), {kUnknownType}},
        // Found by the fuzzer: an upper address record without its two bytes once moved pass 2's
        // offset to 0xFC340000 and every later record out of the image.
        BadFile{"linear address record without data", ":00000004FC\n" + hex::file({kRecord, hex::endOfFile()}),
                {kWrongCount}},
        BadFile{"linear address record with one byte", hex::file({hex::record(0x04, 0, "\x1D"), hex::endOfFile()}),
                {kWrongCount}},
        BadFile{"segment address record with three bytes",
                hex::file({hex::record(0x02, 0, QByteArray("\x10\x00\x00", 3)), kRecord, hex::endOfFile()}),
                {kWrongCount}},
        BadFile{"end record with data", hex::file({kRecord, hex::record(0x01, 0, "\x01")}), {kWrongCount}},
        BadFile{"start segment record with two bytes",
                hex::file({hex::record(0x03, 0, QByteArray("\x00\x00", 2)), hex::endOfFile()}), {kWrongCount}},
        BadFile{"start linear record with five bytes",
                hex::file({hex::record(0x05, 0, QByteArray("\x00\x00\x00\x00\x00", 5)), hex::endOfFile()}),
                {kWrongCount}},
        BadFile{"no end record after a line end", hex::file({hex::linear(0x1D00), kRecord}),
                {kNoEnd, kNoStart}},
        BadFile{"empty file", "", {kNoEnd, kNoStart}},
        BadFile{"only line ends", "\r\n\r\n\n", {kNoEnd, kNoStart}},
        // Every missing digit of the record would otherwise give a line and a box of its own.
        BadFile{"file ends inside a record", kRecord.left(9), {kNoEnd}},
        BadFile{"file ends after the colon", ":", {kNoEnd}},
        BadFile{"blank before the colon", hex::file({" " + kRecord, hex::endOfFile()}), {kNoStart}},
        BadFile{"tab before a record", hex::file({kRecord, "\t" + hex::endOfFile()}), {kNoStart}},
        BadFile{"garbage between records", hex::file({kRecord, "x", hex::endOfFile()}),
                {kNoStart}},
        BadFile{"no file at all", {}, {}, true}));

// No lines here: each good file must give the verdict and nothing else, so the test holds the
// expected transcript itself.
struct GoodFile {
  const char* what;
  QByteArray contents;
};
void PrintTo(const GoodFile& c, std::ostream* os) { *os << c.what; }

class IntelHexGoodFiles : public ::testing::TestWithParam<GoodFile> {};

TEST_P(IntelHexGoodFiles, VerifyWithTheVerdictLineAlone) {
  FirmwareFolder folder;
  folder.write(GetParam().contents);
  LoaderOutput output;

  EXPECT_TRUE(MCULoader::ValidateIntelHex(FirmwareFolder::kName)) << GetParam().what;
  EXPECT_EQ(output.transcript(), QStringList{kVerified}) << GetParam().what;
}

// Built from kRecord, which must stay defined above it, because constants of one source file are
// initialised in order. Its records are joined with CR LF, the text that the rows below replace.
const QByteArray kSmall = hex::file({hex::linear(0x1D00), kRecord, hex::endOfFile()});

// QByteArray::replace works in place, so the rows change a copy of kSmall. Line ends may be of any
// kind, absent, or inside a record, because pass 1 passes over them; 255 is the largest count that
// fits the one-byte field. Text after the end record does no harm, as reading stops at that
// record.
INSTANTIATE_TEST_SUITE_P(
    Table, IntelHexGoodFiles,
    ::testing::Values(
        GoodFile{"upper-case digits, CR LF", kSmall},
        GoodFile{"lower-case digits", kSmall.toLower()},
        GoodFile{"LF line ends", QByteArray(kSmall).replace("\r\n", "\n")},
        GoodFile{"CR line ends", QByteArray(kSmall).replace("\r\n", "\r")},
        GoodFile{"no line ends at all", QByteArray(kSmall).replace("\r\n", "")},
        GoodFile{"a record broken over lines", QByteArray(kSmall).replace("12345678", "1234\r\n\n5678")},
        GoodFile{"start-address records 03 and 05",
                 hex::file({hex::record(0x03, 0, hex::counting(4)),
                            hex::record(0x05, 0, hex::counting(4)), kRecord, hex::endOfFile()})},
        GoodFile{"a record of 255 bytes",
                 hex::file({hex::linear(0x1D00), hex::data(0, hex::counting(255)), hex::endOfFile()})},
        GoodFile{"garbage after the end record", kSmall + " not a record \x01\xFF"},
        // The stream is at its end after the data record; pass 2 refuses this file.
        GoodFile{"last data record with nothing after it", hex::linear(0x1D00) + "\n" + kRecord}));

TEST(IntelHexVerify, ChecksAFullPathWithoutTheFirmwareFolderAndWritesNothingOnSuccess) {
  FirmwareFolder folder;
  const QString good = folder.write(kSmall, "qlx3742fw126.hex");
  // Two things are wrong with this file, the checksum and the absent end record. The pass stops at
  // the first, so one line is expected.
  const QString bad = folder.write(hex::file({changed(17, "00")}), "qlx3742fw127.hex");
  // Set after both files are written: a Verify that put the firmware folder in front of the path
  // would now find neither.
  Globals::m_FolderPath = "/nowhere/";
  LoaderOutput output;

  EXPECT_TRUE(MCULoader::Verify(good));
  EXPECT_EQ(output.transcript(), QStringList{});
  EXPECT_FALSE(MCULoader::Verify(bad));
  // transcript() does not empty the output, so this line stays in every later comparison. The same
  // list after the next two calls proves that they wrote nothing.
  EXPECT_EQ(output.transcript(), QStringList{kChecksum});
  EXPECT_FALSE(MCULoader::Verify(good + ".missing"));
  // The path exists but is a directory, so a check for mere existence would not be enough to
  // refuse it.
  EXPECT_FALSE(MCULoader::Verify(QFileInfo(good).path())) << "a folder is not a file";
  EXPECT_EQ(output.transcript(), QStringList{kChecksum}) << "no file gives no line of its own";
}

}  // namespace
