// Decoding fault records: the three layouts, the field chosen for bytes 22-23, BCD time stamps, erased and odd slots.
#include <gtest/gtest.h>

#include <QString>

#include "FaultEntryPrint.h"
#include "faultlog/FaultEntry.h"

namespace {

// 24 record bytes as written in a reply, then the eight bytes that no layout decodes as zeros.
QString record(const char* first24, const char* last8 = "0000000000000000") {
  // Spaces are removed from the first part only, so last8 must come without them. 48 and 16 digits
  // make the 64 of a full slot.
  return QString::fromLatin1(first24).remove(u' ') + QString::fromLatin1(last8);
}

// Words have their low byte first: 78 37 is 0x3778, a frequency of 14200, and B0 04 is 1200 W
// forward. The six bytes from 24 to 09 are BCD, so their digits read directly as date and time.
const char* const kHighSwr = "91 02 24 03 15 14 07 09 78 37 32 00 B0 04 96 00 FA 00 28 2D 23 01 05 00";
// Here the values are four bytes wide, again low byte first: 34 12 00 9D is the exception address
// 0x9D001234.
const char* const kWatchdog = "10 00 24 03 15 14 07 09 00 00 00 00 24 00 00 00 34 12 00 9D 00 02 00 00";

// A measurement record of code cc whose bytes 22-23 carry 0x1234.
QString lastWordOf(const char* code) {
  // The code supplies byte 0 and the literal the other 23. It must have exactly two digits, or
  // every later byte shifts.
  return QString::fromLatin1(code) + record("00 24 03 15 14 07 09 00 00 00 00 00 00 00 00 00 00 00 00 00 00 34 12");
}

aFaultEntry highSwr() {
  return {.faultCode = 0x91, .subCode = 2, .year = 24, .month = 3, .day = 15, .hour = 14, .minute = 7, .second = 9,
          .paCurrent = 40, .temperature = 45, .frequency = 14200, .wattsInput = 50, .wattsForward = 1200,
          .wattsReflected = 150, .swr = 250, .adc = 291, .variable = 5};
}

// The header of lastWordOf's records.
aFaultEntry dated(quint8 code) {
  return {.faultCode = code, .year = 24, .month = 3, .day = 15, .hour = 14, .minute = 7, .second = 9};
}

// The pointer to member lets a table row name the one field that should receive bytes 22-23. The
// entry is passed by value, so the caller's copy stays as it was.
aFaultEntry with(aFaultEntry e, quint16 aFaultEntry::*field, quint16 value) {
  e.*field = value;
  return e;
}

struct DecodeCase {
  const char* what;
  QString digits;
  aFaultEntry expected;
};

TEST(FaultEntry, DecodesEveryLayoutAndRoutesBytes22And23ByTheCode) {
  aFaultEntry watchdog = dated(0x10);
  watchdog.exceptionCause = 0x24;
  watchdog.exceptionAddress = 0x9D001234u;
  watchdog.resetAddress = 0x200;

  aFaultEntry powerOn = dated(0x00);
  powerOn.firmwareVersion = 125;
  powerOn.occurrences = 3;

  // For code 0x00 bytes 8-19 give three words and bytes 24-31 two more; code 0x10 takes two from
  // 24-31. Ascending bytes reveal a wrong order: 01 02 03 04 must give 0x04030201.
  aFaultEntry reserved = dated(0x00);
  reserved.pwrOnReserved08 = {0x04030201u, 0x08070605u, 0x0C0B0A09u};
  reserved.pwrOnReserved18 = {0x14131211u, 0x18171615u};
  aFaultEntry wdtReserved = dated(0x10);
  wdtReserved.wdtReserved = {0x04030201u, 0xF8F7F6F5u};

  // FF is no BCD number, so the date fields aren't named here and stay zero, while the plain bytes
  // and words keep 255 and 65535. Code 0xFF is decoded like a measurement, its last word going to
  // variable.
  aFaultEntry erased{.faultCode = 0xFF, .subCode = 0xFF, .paCurrent = 255, .temperature = 255, .frequency = 65535,
                     .wattsInput = 65535, .wattsForward = 65535, .wattsReflected = 65535, .swr = 65535,
                     .adc = 65535, .variable = 65535};

  // Each time byte is judged by itself: 59 is taken as a year, 1A gives 1 because the A counts as
  // nothing, and FF gives 0. The sub-code isn't BCD and stays 0x1A.
  aFaultEntry odd = dated(0x91);
  odd.subCode = 0x1A;
  odd.year = 59;
  odd.month = 9;
  odd.day = 1;   // 0x1A
  odd.hour = 0;  // 0xFF
  odd.minute = 0;
  odd.second = 0;

  // The rows with 0x1234 differ only in their code, so they show which field each code chooses, an
  // unnamed code falling back to variable. The last rows check that missing digits leave their
  // fields at zero.
  const DecodeCase cases[] = {
      {"measurement", record(kHighSwr), highSwr()},
      {"lower-case digits", record(kHighSwr).toLower(), highSwr()},
      {"bytes 24-31 ignored", record(kHighSwr, "FFFFFFFFFFFFFFFF"), highSwr()},
      {"watchdog, top bit kept", record(kWatchdog), watchdog},
      {"watchdog reserved words", record("10 00 24 03 15 14 07 09 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
                                         "01020304F5F6F7F8"), wdtReserved},
      {"power-on", record("00 00 24 03 15 14 07 09 00 00 00 00 00 00 00 00 00 00 00 00 7D 00 03 00"), powerOn},
      {"power-on reserved words", record("00 00 24 03 15 14 07 09 01 02 03 04 05 06 07 08 09 0A 0B 0C 00 00 00 00",
                                         "1112131415161718"), reserved},
      {"0x84 voltage", lastWordOf("84"), with(dated(0x84), &aFaultEntry::voltage, 0x1234)},
      {"0x80 voltage", lastWordOf("80"), with(dated(0x80), &aFaultEntry::voltage, 0x1234)},
      {"0x85 variable", lastWordOf("85"), with(dated(0x85), &aFaultEntry::variable, 0x1234)},
      {"0xC0 variable", lastWordOf("C0"), with(dated(0xC0), &aFaultEntry::variable, 0x1234)},
      {"0x30 unnamed, variable", lastWordOf("30"), with(dated(0x30), &aFaultEntry::variable, 0x1234)},
      {"0xF0 gain", lastWordOf("F0"), with(dated(0xF0), &aFaultEntry::gain, 0x1234)},
      {"0x61 gain", lastWordOf("61"), with(dated(0x61), &aFaultEntry::gain, 0x1234)},
      {"0xC1 bypass swr", lastWordOf("C1"), with(dated(0xC1), &aFaultEntry::swrBypass, 0x1234)},
      {"0xB0 watts", lastWordOf("B0"), with(dated(0xB0), &aFaultEntry::watts, 0x1234)},
      {"erased slot", QString(64, u'F'), erased},
      {"odd BCD and sub-code", record("91 1A 59 09 1A FF FF FF 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"), odd},
      {"short text reads no further", QStringLiteral("91"), aFaultEntry{.faultCode = 0x91}},
      {"empty text", QString(), aFaultEntry{}},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(decodeFaultEntry(c.digits), c.expected);
  }
}

}  // namespace
