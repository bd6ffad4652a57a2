// The configuration-memory requests, the hex readers and the read-reply check, as tables of worked examples.
#include <gtest/gtest.h>

#include <QString>

#include "config/SaveRestoreConfig.h"

using namespace SaveRestoreConfig;

// The check byte brings the sum of the address bytes, the count and itself to 0 modulo 256. For
// 0x3FFC0 and 0x40, 0x03 + 0xFF + 0xC0 + 0x40 = 0x202, whose low byte 0x02 gives FE. When all
// bytes are zero the check byte is 00.
TEST(MemoryCommands, ReadRequestsCarryTheCheckByteInUpperCaseDigits) {
  struct Case {
    quint32 address;
    quint8 count;
    const char* request;
  };
  const Case cases[] = {
      {0x100, 0x40, "^er0000010040BF;"},  {0x100, 4, "^er0000010004FB;"},   {10, 2, "^er0000000A02F4;"},
      {0x38000, 0x20, "^er00038000205D;"}, {0x3FFC0, 0x40, "^er0003FFC040FE;"}, {0, 0, "^er000000000000;"},
      {0x40, 0x40, "^er000000404080;"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatERCommand(c.address, c.count), QString(c.request)) << c.request;
}

// The data bytes join the sum: 0x01 + 0x02 + 0x12 + 0x34 = 0x49, which gives the check byte B7.
TEST(MemoryCommands, WriteRequestsCarryTheirDataAndCheckByte) {
  const quint8 data[] = {0x12, 0x34};
  EXPECT_EQ(FormatEWCommand(0x100, 2, data), QStringLiteral("^EW00000100021234B7;"));
  EXPECT_EQ(FormatEWCommand(0x100, 0, data), QStringLiteral("^EW0000010000FF;"));
  // Three characters of command, eight address digits, two count digits, two check digits and the
  // semicolon remain when there is no data.
  EXPECT_EQ(FormatEWCommand(0x100, 0, data).size(), 16);
  const quint8 small[] = {0x0A, 0x00, 0xFF};
  // The QByteArray overload takes its count from the argument too. The byte 0xFF must come out as
  // two digits even where char is signed.
  EXPECT_EQ(FormatEWCommand(0x3FFC0, 3, QByteArray(reinterpret_cast<const char*>(small), 3)),
            QStringLiteral("^EW0003FFC0030A00FF32;"));
  EXPECT_EQ(ByteArrayToHex(small, 3), QStringLiteral("0A00FF"));
  EXPECT_EQ(ByteArrayToHex(small, 0), QString());
}

TEST(MemoryCommands, Hex32GivesEightDigitsOfThe32Bits) {
  EXPECT_EQ(Hex32(0), QStringLiteral("00000000"));
  EXPECT_EQ(Hex32(0x3FFC0), QStringLiteral("0003FFC0"));
  // The argument is taken as a bit pattern, so -1 gives eight F digits and no minus sign.
  EXPECT_EQ(Hex32(-1), QStringLiteral("FFFFFFFF"));
  EXPECT_EQ(Hex32(0xABCDEF12u), QStringLiteral("ABCDEF12"));
}

TEST(MemoryCommands, HexReadersTakeEitherCaseAndLeaveTheValueOnFailure) {
  struct Case {
    const char* pair;
    bool ok;
    quint8 value;
  };
  const Case pairs[] = {{"7f", true, 0x7F}, {"A0", true, 0xA0}, {"00", true, 0}, {"Ff", true, 0xFF},
                        {"G1", false, 0}, {"1G", false, 0}, {" 1", false, 0}, {"", false, 0}};
  for (const Case& c : pairs) {
    quint8 value = 0;
    EXPECT_EQ(HexPairToBin(QString(c.pair), value), c.ok) << c.pair;
    if (c.ok) EXPECT_EQ(value, c.value) << c.pair;
  }
  // No hex digit has the value 99, so a 15 afterwards must have been written by the call.
  quint8 nibble = 99;
  EXPECT_TRUE(NibbleToBin(QStringLiteral("f"), nibble));
  EXPECT_EQ(nibble, 15);
  EXPECT_TRUE(NibbleToBin(QStringLiteral("F"), nibble));
  EXPECT_EQ(nibble, 15);
  // Just the first character is read; what follows it does not make the call fail.
  EXPECT_TRUE(NibbleToBin(QStringLiteral("9x"), nibble));
  EXPECT_EQ(nibble, 9);
  // Besides the blank and the empty string, these are the neighbours of the valid ranges: "/" and
  // ":" enclose 0 to 9, "@" and "G" enclose A to F.
  for (const char* bad : {" ", "", "g", "/", ":", "@", "G"}) {
    nibble = 42;
    EXPECT_FALSE(NibbleToBin(QString(bad), nibble)) << bad;
    EXPECT_EQ(nibble, 42) << bad;
  }
}

// A reply to a read of 4 bytes has 24 characters. In the first case 0x01 + 0x04 + 0x01 + 0x02 +
// 0xA0 + 0xFF = 0x1A7, so its check byte is 0x59. The case with the foreign address adds 0x40 and
// carries 0x19, so its sum holds and the address echo alone has to refuse it.
TEST(MemoryCommands, AReadReplyPassesOnlyWhenAllFourChecksHold) {
  const QString request = QStringLiteral("^er0000010004FB;");
  struct Case {
    const char* why;
    const char* reply;
    bool ok;
  };
  const Case cases[] = {
      {"the worked example", "^er00000100040102A0FF59;", true},
      {"either case", "^ER00000100040102a0ff59;", true},
      {"a data digit changed", "^er00000100040102A0FE59;", false},
      {"another data digit changed", "^er00000100041102A0FF59;", false},
      {"the check byte changed", "^er00000100040102A0FF5A;", false},
      {"one character short", "^er00000100040102A0F59;", false},
      {"one character long", "^er00000100040102A0FF590;", false},
      {"empty", "", false},
      {"a foreign address, sound check byte", "^er00000140040102A0FF19;", false},
      {"a foreign command", "^ew00000100040102A0FF59;", false},
      // "0G" read leniently is 0x00, for which this check byte would fit.
      {"a non-hex pair", "^er00000100040G02A0FF5A;", false},
      {"a blank in a pair", "^er0000010004 102A0FF5A;", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsReadReplyValid(request, 4, QString(c.reply)), c.ok) << c.why;

  QByteArray data;
  ASSERT_TRUE(IsReadReplyValid(request, 4, QStringLiteral("^er00000100040102A0FF59;"), ReplyEcho::Address, &data));
  EXPECT_EQ(data, QByteArray::fromHex("0102A0FF"));
}

TEST(MemoryCommands, TheFaultLogFormAlsoComparesTheCountDigits) {
  const QString request = QStringLiteral("^er0000000A02F4;");
  // Two bytes 0x12 0x34 at 10: 0x0A + 0x02 + 0x12 + 0x34 = 0x52, check byte 0xAE.
  EXPECT_TRUE(IsReadReplyValid(request, 2, QStringLiteral("^er0000000A021234AE;"), ReplyEcho::AddressAndCount));
  // Count digits "03" but two bytes: the sum still holds for the request's count, the echo does not.
  const QString otherCount = QStringLiteral("^er0000000A031234AE;");
  // The sum uses the 2 from the request; with the echoed 3 it would be 0x53 and need the check
  // byte 0xAD.
  EXPECT_TRUE(IsReadReplyValid(request, 2, otherCount, ReplyEcho::Address));
  EXPECT_FALSE(IsReadReplyValid(request, 2, otherCount, ReplyEcho::AddressAndCount));
}
