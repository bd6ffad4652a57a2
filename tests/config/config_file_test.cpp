// The configuration file's reader, line tests, CRC line and MEM4 parsing, as tables of the file's edge cases.
#include <gtest/gtest.h>

#include <zlib.h>

#include <QDateTime>

#include <limits>

#include "core/Globals.h"
#include "config/ConfigFile.h"
#include "config/ConfigSeams.h"
#include "config/SaveRestoreState.h"
#include "platform/ModalMessage.h"
#include "config/ConfigState.h"
#include "link/LinkState.h"

using namespace SaveRestoreConfig;

namespace {

// Reads every line of bytes as the restore's loop does: the texts and whether each ended in CR.
QList<std::pair<QString, bool>> readLines(const QByteArray& bytes) {
  FileInstream = InStream{bytes};
  QList<std::pair<QString, bool>> out;
  for (;;) {
    const bool ended = GetLine();
    out.append({strLine, ended});
    if (!ended) break;
  }
  FileInstream.reset();
  return out;
}

class ConfigFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Globals::m_dwCrc32 = 0;
    setModalMessageHook([this](const QString& text) { boxes << text; });
  }
  void TearDown() override {
    setModalMessageHook({});
    strLine.clear();
  }
  // Checks line as a CRC line after the texts before it were read.
  bool crcLineMatches(const QStringList& before, const QString& line) {
    Globals::m_dwCrc32 = 0;
    for (const QString& text : before) CalcCrc32(text);
    strLine = line;
    return DoCrcLine();
  }
  QStringList boxes;
};

}  // namespace

TEST_F(ConfigFileTest, TheCrcRegisterChainsLikeZlibAndTheLineHoldsItsComplement) {
  CalcCrc32(QStringLiteral("ab"));
  CalcCrc32(QString());
  CalcCrc32(QStringLiteral("c"));
  EXPECT_EQ(Globals::m_dwCrc32, 0x352441C2u);
  EXPECT_EQ(CrcLineText(), QStringLiteral("CRC32 = 0xCADBBE3D"));

  // A complement below 0x10000000 keeps its leading zero and reads back as verified.
  QString text;
  for (int i = 0;; ++i) {
    text = QString::number(i);
    const QByteArray bytes = text.toLatin1();
    if (~quint32(crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size()))) < 0x10000000u) break;
  }
  Globals::m_dwCrc32 = 0;
  CalcCrc32(text);
  const QString line = CrcLineText();
  EXPECT_EQ(line.size(), 18);
  EXPECT_EQ(line[10], u'0');
  EXPECT_TRUE(crcLineMatches({text}, line));
  EXPECT_TRUE(m_fCrcVerified);
}

TEST_F(ConfigFileTest, OnlyACarriageReturnEndsALine) {
  using Lines = QList<std::pair<QString, bool>>;
  EXPECT_EQ(readLines("ab\r\nc\r\n"), Lines({{"ab", true}, {"c", true}, {"", false}}));
  EXPECT_EQ(readLines("ab\nc\n"), Lines({{"abc", false}}));
  EXPECT_EQ(readLines("ab\rc\r"), Lines({{"ab", true}, {"c", true}, {"", false}}));
  EXPECT_EQ(readLines("a\nb\r\n\nc"), Lines({{"ab", true}, {"c", false}}));
  EXPECT_EQ(readLines(""), Lines({{"", false}}));
  // The CRC covers the texts only: moving a line break leaves it as it was.
  Globals::m_dwCrc32 = 0;
  readLines("ab\r\nc\r\n");
  const quint32 one = Globals::m_dwCrc32;
  Globals::m_dwCrc32 = 0;
  readLines("a\r\n\r\nbc\r\n");
  EXPECT_EQ(Globals::m_dwCrc32, one);
  // A CRC line does not enter the register.
  Globals::m_dwCrc32 = 0;
  readLines("abc\r\ncrc32 = 0x0\r\n");
  EXPECT_EQ(Globals::m_dwCrc32, 0x352441C2u);
}

TEST_F(ConfigFileTest, TheLineTestsTakeEitherCaseAndNeedTheWholePrefix) {
  struct Case {
    const char* line;
    bool serial, crc, mem;
  };
  const Case cases[] = {
      {"QLX3742 Serial Number = 01234", true, false, false},
      {"qlx3742 serial number", true, false, false},
      {"QLX3742 Serial Numbe", false, false, false},
      {"CRC32 = 0x12345678", false, true, false},
      {"crc32 ", false, true, false},
      {"CRC32", false, false, false},
      {"MEM4 00000000 40 00", false, false, true},
      {"mem4 ", false, false, true},
      {"MEM4", false, false, false},
  };
  for (const Case& c : cases) {
    strLine = QString(c.line);
    EXPECT_EQ(IsSerialNumber(), c.serial) << c.line;
    EXPECT_EQ(IsCrc32(), c.crc) << c.line;
    EXPECT_EQ(IsMem(), c.mem) << c.line;
  }
}

TEST_F(ConfigFileTest, ACrcLineIsFoundWithEightDigitsAndVerifiedWhenTheyMatch) {
  const QStringList texts = {"ab", "c"};
  struct Case {
    const char* line;
    bool result, found, verified;
  };
  const Case cases[] = {
      {"CRC32 = 0xCADBBE3D", true, true, true},
      {"crc32 = 0Xcadbbe3d", true, true, true},
      {"CRC32 = 0xCADBBE3D and more", true, true, true},
      {"CRC32 = 0xCADBBE3", false, false, false},
      {"CRC32 : 0xCADBBE3D", false, false, false},
      {"CRC32 = 0xCADBBG3D", false, false, false},
      {"CRC32 = 0xCADBBE3E", false, true, false},
  };
  for (const Case& c : cases) {
    boxes.clear();
    EXPECT_EQ(crcLineMatches(texts, QString(c.line)), c.result) << c.line;
    EXPECT_EQ(m_fCrcLineFound, c.found) << c.line;
    EXPECT_EQ(m_fCrcVerified, c.verified) << c.line;
    EXPECT_EQ(boxes.size(), c.found && !c.verified ? 1 : 0) << c.line;
  }
  // The compare box shows both values without leading zeros.
  boxes.clear();
  crcLineMatches(texts, "CRC32 = 0x000000AB");
  EXPECT_EQ(boxes, QStringList{"CRC compare failure, expected 0xAB, computed 0xCADBBE3D"});
}

TEST_F(ConfigFileTest, MemLinesParseLenientlyAndOnlyTheSavedShapePasses) {
  const QString data = QString("0123456789ABCDEF").repeated(8);
  struct Case {
    QString line;
    bool parses;
    quint32 address;
    bool shape;
  };
  const Case cases[] = {
      {"MEM4 00000100 40 " + data, true, 0x100, true},
      {"mem4 0003ffc0 40 " + data.toLower(), true, 0x3FFC0, true},
      {"MEM4 00040000 40 " + data, true, 0x40000, true},
      {"MEM4 00000110 40 " + data, true, 0x110, false},  // not a block's start
      {"MEM4 00000100 3F " + data, false, 0, false},      // count digits must be decimal
      {"MEM4 00000100 20 " + data.left(64), true, 0x100, false},
      {"MEM4 000001000 40 " + data, false, 0, false},     // a ninth address digit
      {"MEM4 00000100 40 " + data.left(127) + "G", true, 0x100, false},
      {"MEM4 00000100 40 " + data + "0", true, 0x100, false},
  };
  for (const Case& c : cases) {
    strLine = c.line;
    quint32 address = 0;
    quint8 bytes[64] = {};
    EXPECT_EQ(ParseMemLine(address, bytes), c.parses) << c.line.left(20).toStdString();
    if (c.parses) EXPECT_EQ(address, c.address) << c.line.left(20).toStdString();
    EXPECT_EQ(IsSavedMemLineShape(), c.shape) << c.line.left(20).toStdString();
  }
  strLine = "MEM4 00000100 40 " + data;
  quint32 address = 0;
  quint8 bytes[64] = {};
  ASSERT_TRUE(ParseMemLine(address, bytes));
  EXPECT_EQ(bytes[0], 0x01);
  EXPECT_EQ(bytes[7], 0xEF);
  EXPECT_EQ(bytes[63], 0xEF);
  // A count above 64 never reaches past the line's 64 bytes.
  strLine = "MEM4 00000100 99 " + data + data;
  quint8 guarded[65] = {};
  guarded[64] = 0x5A;
  EXPECT_TRUE(ParseMemLine(address, guarded));
  EXPECT_EQ(guarded[64], 0x5A);

  EXPECT_TRUE(IsValidAddress(0x40000));
  EXPECT_FALSE(IsValidAddress(0x40001));
  quint8 count = 0;
  EXPECT_TRUE(ParseByte("40 ", count));
  EXPECT_EQ(count, 64);
  EXPECT_FALSE(ParseByte("3F ", count));
  EXPECT_FALSE(ParseByte("400", count));
  EXPECT_TRUE(isDigit("7"));
  EXPECT_FALSE(isDigit("a"));
}

TEST_F(ConfigFileTest, TheSerialLineMatchesByItsNumber) {
  Globals::m_AdvancedMode = false;
  constexpr qint64 kLowest = std::numeric_limits<qint64>::min();
  const struct {
    const char* line;
    qint64 amplifier;
    bool matches;
  } cases[] = {
      {"QLX3742 Serial Number = 01234", 1234, true},
      {"QLX3742 Serial Number = 01235", 1234, false},
      {"QLX3742 Serial Number = 1234.9", 1234, true},
      // A hand-edited number beyond every integer matches no serial number, not even the lowest
      // integer, which is what converting it tends to give.
      {"QLX3742 Serial Number = 1e400", 1234, false},
      {"QLX3742 Serial Number = 1e400", kLowest, false},
      {"QLX3742 Serial Number = -1e400", kLowest, false},
  };
  for (const auto& c : cases) {
    Globals::m_SerialNumber = c.amplifier;
    strLine = c.line;
    boxes.clear();
    EXPECT_TRUE(DoSerialNumberLine()) << c.line;
    EXPECT_EQ(m_fErrorStop, !c.matches) << c.line << " " << c.amplifier;
    EXPECT_EQ(boxes.size(), c.matches ? 0 : 1) << c.line << " " << c.amplifier;
  }
  Globals::m_SerialNumber = 0;
}

TEST_F(ConfigFileTest, TheNameAndTheFirstLineReadTheClockEachTime) {
  int calls = 0;
  setClockHook([&calls] { return QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5 + calls++)); });
  Globals::m_FirmwareStatus = QStringLiteral("Bootloader");
  EXPECT_EQ(CreateTimeStampedFilename(), QStringLiteral("20240102T030405.QLX3742Config"));
  filestream = QByteArray();
  EXPECT_TRUE(SaveCreationTime());
  EXPECT_TRUE(filestream->startsWith("*QLX3742 Configuration saved on 2024-01-02 at 03:04:06\r\n*Do not edit this file!\r\n"));
  EXPECT_EQ(m_ErrorText, QStringLiteral("Error saving creation time."));
  filestream.reset();
  // Without a file, the line cannot be written and the step fails at its first line.
  EXPECT_FALSE(SaveCreationTime());
  setClockHook({});
  Globals::m_FirmwareStatus.clear();
}
