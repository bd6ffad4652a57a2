// Decoding a fault record: a header of code, sub-code and BCD time stamp, then one of three layouts chosen by the code.
#include "faultlog/FaultEntry.h"

#include "platform/Numbers.h"

namespace {

// Byte k of the record: the digit pair at 2k, read as hexadecimal.
class RecordBytes {
public:
  explicit RecordBytes(const QString& digits) : m_digits(digits) {}

  quint8 byte(int k) const { return static_cast<quint8>(readHexNumber(pair(k)) & 0xFF); }
  // A BCD byte read as the two decimal digits it shows.
  quint8 bcd(int k) const { return static_cast<quint8>(readInteger(pair(k))); }
  // The little-endian field of width bytes from offset k: the lower offset is less significant.
  quint32 word(int k, int width) const {
    quint32 value = 0;
    for (int i = width - 1; i >= 0; --i) value = (value << 8) | byte(k + i);
    return value;
  }
  quint16 half(int k) const { return static_cast<quint16>(word(k, 2)); }
  quint32 full(int k) const { return word(k, 4); }

private:
  QString pair(int k) const { return m_digits.mid(2 * k, 2); }

  const QString& m_digits;
};

void decodeWatchdog(const RecordBytes& b, aFaultEntry& e) {
  e.exceptionBadVAddr = b.full(8);
  e.exceptionCause = b.full(12);
  e.exceptionAddress = b.full(16);
  e.resetAddress = b.full(20);
  e.wdtReserved = {b.full(24), b.full(28)};
}

void decodePowerOn(const RecordBytes& b, aFaultEntry& e) {
  e.pwrOnReserved08 = {b.full(8), b.full(12), b.full(16)};
  e.firmwareVersion = b.half(20);
  e.occurrences = b.half(22);
  e.pwrOnReserved18 = {b.full(24), b.full(28)};
}

// Bytes 22-23 mean what the code says; bytes 24-31 are not decoded.
void decodeMeasurement(const RecordBytes& b, aFaultEntry& e) {
  e.frequency = b.half(8);
  e.wattsInput = b.half(10);
  e.wattsForward = b.half(12);
  e.wattsReflected = b.half(14);
  e.swr = b.half(16);
  e.paCurrent = b.byte(18);
  e.temperature = b.byte(19);
  e.adc = b.half(20);
  const quint16 last = b.half(22);
  switch (e.faultCode) {
    case 0xF0:
    case 0x61: e.gain = last; break;
    case 0xC1: e.swrBypass = last; break;
    case 0x80:
    case 0x81:
    case 0x82:
    case 0x83:
    case 0x84: e.voltage = last; break;
    case 0xB0: e.watts = last; break;
    default: e.variable = last; break;
  }
}

}  // namespace

aFaultEntry decodeFaultEntry(const QString& digits) {
  const RecordBytes b(digits);
  aFaultEntry e;
  e.faultCode = b.byte(0);
  e.subCode = b.byte(1);
  e.year = b.bcd(2);
  e.month = b.bcd(3);
  e.day = b.bcd(4);
  e.hour = b.bcd(5);
  e.minute = b.bcd(6);
  e.second = b.bcd(7);
  if (e.faultCode == FaultCodes::kWatchdog) decodeWatchdog(b, e);
  else if (e.faultCode == FaultCodes::kPowerOn) decodePowerOn(b, e);
  else decodeMeasurement(b, e);
  return e;
}
