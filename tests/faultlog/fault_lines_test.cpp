// The listing's lines, byte for byte: index field, time stamp, code and name, and each record kind's details.
#include <gtest/gtest.h>

#include <QString>

#include "faultlog/FaultLines.h"

namespace {

// The single-digit month, minute and second must be padded in the line, which gives
// 24-03-15T14:07:09.
aFaultEntry dated(quint8 code) {
  return {.faultCode = code, .year = 24, .month = 3, .day = 15, .hour = 14, .minute = 7, .second = 9};
}

struct LineCase {
  const char* what;
  quint16 slot;
  aFaultEntry entry;
  const char* line;
};

TEST(FaultLines, EachRecordKindGivesItsLineByteForByte) {
  aFaultEntry highSwr = dated(0x91);
  highSwr.frequency = 14200;
  highSwr.wattsInput = 50;
  highSwr.wattsForward = 1200;
  highSwr.wattsReflected = 150;
  // SWR is held in hundredths and shown with one decimal: 250 prints as 2.5.
  highSwr.swr = 250;
  highSwr.paCurrent = 40;
  highSwr.temperature = 45;
  highSwr.adc = 291;
  highSwr.variable = 5;

  aFaultEntry watchdog = dated(0x10);
  // The watchdog's words print in hexadecimal without a prefix, so 0x24 appears as 24 and 0x200 as
  // 200.
  watchdog.exceptionCause = 0x24;
  watchdog.exceptionAddress = 0x9D001234u;
  watchdog.resetAddress = 0x200;
  aFaultEntry watchdogAll = watchdog;
  // The only difference from the entry above: BadVAddr is printed once it isn't zero.
  watchdogAll.exceptionBadVAddr = 0xDEADBEEFu;

  aFaultEntry powerOn = dated(0x00);
  powerOn.occurrences = 3;
  // The version's last two digits follow the point, and the part before it is padded to two: 125
  // gives 01.25 and 1234 gives 12.34.
  powerOn.firmwareVersion = 125;
  aFaultEntry powerOnLate = powerOn;
  powerOnLate.firmwareVersion = 1234;

  aFaultEntry early{.faultCode = 0x40, .year = 22, .month = 3, .day = 14, .hour = 9, .minute = 5, .second = 7};
  early.temperature = 80;

  // Builds a dated entry and lets the row's lambda fill in a few readings, so that each row shows
  // just the fields that matter to it.
  auto measured = [](quint8 code, auto set) {
    aFaultEntry e = dated(code);
    set(e);
    return e;
  };

  // The slot is padded to three places, and a larger one widens the line. Readings of zero are
  // left out, but dissipated power and power ratio are printed even at 0 for their codes. The two
  // spaces after the name stay when no details follow. SWR is cut to a tenth: 159 gives 1.5 and 9
  // gives 0.0. A code with a field of its own hides var, as 0xC1 and 0x84 do with variable set to
  // 4, while 0x85 shows var and ignores the voltage.
  const LineCase cases[] = {
      {"high swr, slot 261", 261, highSwr,
       "261 24-03-15T14:07:09 91 - HIGH SWR  freq 14200 inp 50W fwd 1200W refl 150W swr 2.5 PA 40A 45C adc 291 var 5"},
      {"watchdog, BadVAddr left out", 0, watchdog,
       "  0 24-03-15T14:07:09 10 - WDT  reset addr 200 exception cause 24 exception addr 9D001234"},
      {"watchdog, every word", 5, watchdogAll,
       "  5 24-03-15T14:07:09 10 - WDT  reset addr 200 exception cause 24 BadVAddr DEADBEEF exception addr 9D001234"},
      {"watchdog, all zero", 42, dated(0x10), " 42 24-03-15T14:07:09 10 - WDT  "},
      {"power-on, slot 7", 7, powerOn, "  7 24-03-15T14:07:09 00 - ON  3 times firmware version 01.25"},
      {"power-on, version 12.34", 123, powerOnLate, "123 24-03-15T14:07:09 00 - ON  3 times firmware version 12.34"},
      {"power-on, all zero", 999, dated(0x00), "999 24-03-15T14:07:09 00 - ON  0 times firmware version 00.00"},
      {"slot 1000 pushes the line right", 1000, dated(0x00),
       "1000 24-03-15T14:07:09 00 - ON  0 times firmware version 00.00"},
      {"slot 1023", 1023, dated(0x10), "1023 24-03-15T14:07:09 10 - WDT  "},
      {"leading zeros in the time stamp", 1, early, "  1 22-03-14T09:05:07 40 - HIGH TEMP  80C"},
      {"measurement, all zero, var", 3, dated(0x91), "  3 24-03-15T14:07:09 91 - HIGH SWR  "},
      {"pwr dissipated 0W", 3, dated(0xB0), "  3 24-03-15T14:07:09 B0 - PWR DISS  pwr dissipated 0W"},
      {"power ratio 0, high gain", 3, dated(0xF0), "  3 24-03-15T14:07:09 F0 - HIGH GAIN  power ratio 0"},
      {"power ratio 0, low gain", 3, dated(0x61), "  3 24-03-15T14:07:09 61 - LOW GAIN  power ratio 0"},
      {"watts, gain and voltage only for their codes", 3,
       measured(0x91, [](aFaultEntry& e) { e.gain = 7; e.watts = 8; e.voltage = 9; e.swrBypass = 10; }),
       "  3 24-03-15T14:07:09 91 - HIGH SWR  "},
      {"swr 9 hundredths", 3, measured(0x20, [](aFaultEntry& e) { e.swr = 9; }),
       "  3 24-03-15T14:07:09 20 - PA CURRENT  swr 0.0"},
      {"swr cut, not rounded", 3, measured(0x90, [](aFaultEntry& e) { e.swr = 159; }),
       "  3 24-03-15T14:07:09 90 - PWR REFL  swr 1.5"},
      {"swr 25.0", 3, measured(0x92, [](aFaultEntry& e) { e.swr = 2500; }),
       "  3 24-03-15T14:07:09 92 - NO MATCH  swr 25.0"},
      {"bypass swr with the measured one", 3, measured(0xC1, [](aFaultEntry& e) { e.swr = 157; e.swrBypass = 100; }),
       "  3 24-03-15T14:07:09 C1 - PWR SWRB  swr 1.5 swr 1.0"},
      {"bypass swr 0 left out", 3, measured(0xC1, [](aFaultEntry& e) { e.variable = 4; }),
       "  3 24-03-15T14:07:09 C1 - PWR SWRB  "},
      {"millivolts", 3, measured(0x84, [](aFaultEntry& e) { e.voltage = 12000; e.variable = 4; }),
       "  3 24-03-15T14:07:09 84 - -12V  millivolts 12000"},
      {"millivolts 0 left out", 3, measured(0x80, [](aFaultEntry&) {}), "  3 24-03-15T14:07:09 80 - 50V  "},
      {"LPF VMON shows var", 3, measured(0x85, [](aFaultEntry& e) { e.variable = 5; e.voltage = 6; }),
       "  3 24-03-15T14:07:09 85 - LPF VMON  var 5"},
      {"unnamed code", 3, measured(0x33, [](aFaultEntry& e) { e.wattsInput = 65535; e.variable = 1; }),
       "  3 24-03-15T14:07:09 33 - ?  inp 65535W var 1"},
      {"one reading alone loses its leading space", 3, measured(0xC0, [](aFaultEntry& e) { e.adc = 7; }),
       "  3 24-03-15T14:07:09 C0 - PWR FWD  adc 7"},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Comparing as std::string makes a failure print both lines as plain text, where a missing
    // space can be seen.
    EXPECT_EQ(FaultLines::lineFor(c.slot, c.entry).toStdString(), c.line);
  }
}

TEST(FaultLines, EveryCodeHasItsNameAndTheRestAreUnknown) {
  // A new or renamed code must be entered here as well, because the loop below expects "?" for
  // whatever this table lacks.
  const std::pair<quint8, const char*> named[] = {
      {0x00, "ON"},        {0x10, "WDT"},      {0x20, "PA CURRENT"}, {0x40, "HIGH TEMP"}, {0x60, "PWR INPUT"},
      {0x61, "LOW GAIN"},  {0x70, "FREQUENCY"}, {0x80, "50V"},       {0x81, "5V"},        {0x82, "10V"},
      {0x83, "12V"},       {0x84, "-12V"},     {0x85, "LPF VMON"},   {0x90, "PWR REFL"},  {0x91, "HIGH SWR"},
      {0x92, "NO MATCH"},  {0xB0, "PWR DISS"}, {0xC0, "PWR FWD"},    {0xC1, "PWR SWRB"},  {0xF0, "HIGH GAIN"},
      {0xFF, "EMPTY"},
  };
  // The counter is an int, since a quint8 would wrap from 255 to 0 and the loop would never end.
  for (int code = 0; code < 256; ++code) {
    const char* expected = "?";
    for (const auto& [c, name] : named)
      if (c == code) expected = name;
    EXPECT_EQ(FaultLines::FaultName(quint8(code)).toStdString(), expected) << code;
  }
  // The code is written as two upper-case hexadecimal digits, with a leading zero for small
  // values, even when it has no name.
  EXPECT_EQ(FaultLines::FormatFaultCode(0x0A), "0A - ?");
  EXPECT_EQ(FaultLines::FormatFaultCode(0x91), "91 - HIGH SWR");
}

}  // namespace
