// One fault record of the amplifier's fault table, and its decoding from the 64 digits a read brings.
#pragma once

#include <QString>
#include <QtGlobal>
#include <array>

// The fault codes whose record layout differs from the measurement record's.
namespace FaultCodes {
inline constexpr quint8 kPowerOn = 0x00;
inline constexpr quint8 kWatchdog = 0x10;
// The code of an erased slot: the walk over the table stops there.
inline constexpr quint8 kEmpty = 0xFF;
}  // namespace FaultCodes

// A decoded record. Every field that the record's layout does not write stays 0; `amps` is
// never written. Date and time hold the two decimal digits their BCD bytes carry.
struct aFaultEntry {
  quint8 faultCode = 0;
  quint8 subCode = 0;
  quint8 year = 0;
  quint8 month = 0;
  quint8 day = 0;
  quint8 hour = 0;
  quint8 minute = 0;
  quint8 second = 0;
  // watchdog record (code 0x10)
  quint32 exceptionBadVAddr = 0;
  quint32 exceptionCause = 0;
  quint32 exceptionAddress = 0;
  quint32 resetAddress = 0;
  std::array<quint32, 2> wdtReserved{};
  // power-on record (code 0x00)
  std::array<quint32, 3> pwrOnReserved08{};
  std::array<quint32, 2> pwrOnReserved18{};
  quint16 firmwareVersion = 0;
  quint16 occurrences = 0;
  // measurement record (every other code)
  quint8 paCurrent = 0;
  quint8 temperature = 0;
  quint16 frequency = 0;
  quint16 wattsInput = 0;
  quint16 wattsForward = 0;
  quint16 wattsReflected = 0;
  quint16 swr = 0;
  quint16 adc = 0;
  // bytes 22-23 of a measurement record land in exactly one of these, chosen by the code
  quint16 variable = 0;
  quint16 amps = 0;
  quint16 gain = 0;
  quint16 swrBypass = 0;
  quint16 voltage = 0;
  quint16 watts = 0;

  bool operator==(const aFaultEntry&) const = default;
};

// Decodes a record given as 64 hexadecimal digits (either case), byte 0 first, into a fresh
// record. It never fails: a digit pair that is not hexadecimal reads as far as it is, a text
// shorter than 64 digits leaves the missing bytes 0, and a date or time byte whose digits are
// not both decimal reads as the decimal number its digits begin with (0x1A is 1, 0xFF is 0).
aFaultEntry decodeFaultEntry(const QString& digits);
