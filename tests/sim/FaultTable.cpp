// Writing fault records in the amplifier's layouts into the simulated configuration memory.
#include "FaultTable.h"

namespace SimFaultTable {
namespace {

// Builds 32-byte fault records and places them in a ring of slots in the simulated configuration
// memory. Each record builder starts from a common header with the codes and a BCD time stamp,
// then writes its own fields low byte first. Records reach the memory through setRecord, and
// setIndex tells a reader which slot is newest. The walk helpers turn a read's position in such a
// backward walk into an address, so that a fault can be tied to it.
char bcd(int value) { return char(((value / 10) % 10) << 4 | (value % 10)); }

// Width 4 stores 0x9D000200 as 00 02 00 9D; width 2 keeps just the low 16 bits.
void putLittleEndian(QByteArray& record, int at, quint32 value, int width) {
  for (int i = 0; i < width; ++i) record[at + i] = char((value >> (8 * i)) & 0xFF);
}

QByteArray header(quint8 code, quint8 subCode, const Stamp& s) {
  QByteArray record(kRecordSize, '\0');
  record[0] = char(code);
  record[1] = char(subCode);
  record[2] = bcd(s.year);
  record[3] = bcd(s.month);
  record[4] = bcd(s.day);
  record[5] = bcd(s.hour);
  record[6] = bcd(s.minute);
  record[7] = bcd(s.second);
  return record;
}

}  // namespace

// The arguments are not in stored order: badVAddr comes first at byte 8 and resetAddress last at
// byte 20.
QByteArray watchdogRecord(const Stamp& stamp, quint32 resetAddress, quint32 exceptionCause, quint32 badVAddr,
                          quint32 exceptionAddress) {
  QByteArray record = header(0x10, 0, stamp);
  putLittleEndian(record, 8, badVAddr, 4);
  putLittleEndian(record, 12, exceptionCause, 4);
  putLittleEndian(record, 16, exceptionAddress, 4);
  putLittleEndian(record, 20, resetAddress, 4);
  return record;
}

QByteArray powerOnRecord(const Stamp& stamp, quint16 firmwareVersion, quint16 occurrences) {
  QByteArray record = header(0x00, 0, stamp);
  putLittleEndian(record, 20, firmwareVersion, 2);
  putLittleEndian(record, 22, occurrences, 2);
  return record;
}

QByteArray measurementRecord(const Stamp& stamp, const Measurement& m) {
  QByteArray record = header(m.code, m.subCode, stamp);
  putLittleEndian(record, 8, m.frequency, 2);
  putLittleEndian(record, 10, m.wattsInput, 2);
  putLittleEndian(record, 12, m.wattsForward, 2);
  putLittleEndian(record, 14, m.wattsReflected, 2);
  putLittleEndian(record, 16, m.swr, 2);
  record[18] = char(m.paCurrent);
  record[19] = char(m.temperature);
  putLittleEndian(record, 20, m.adc, 2);
  putLittleEndian(record, 22, m.last, 2);
  return record;
}

QByteArray emptyRecord() { return QByteArray(kRecordSize, char(0xFF)); }

// Slot 12 gives 0x38000 + 384 = 0x38180. The 1024 slots end exactly at the memory's end, 0x40000,
// and slot is not range-checked here.
quint32 slotAddress(int slot) { return kRingBase + quint32(kRecordSize) * quint32(slot); }

void setIndex(SimConfigMemory& memory, quint16 slot) {
  QByteArray index(2, '\0');
  index[0] = char(slot & 0xFF);
  index[1] = char(slot >> 8);
  memory.setContents(index, kIndexAddress);
}

// A longer record is cut so that it cannot spill into the next slot; a shorter one leaves the
// slot's old tail in place.
void setRecord(SimConfigMemory& memory, int slot, const QByteArray& record) {
  memory.setContents(record.left(kRecordSize), slotAddress(slot));
}

void clear(SimConfigMemory& memory) {
  memory.setContents(QByteArray(kSlots * kRecordSize, char(0xFF)), kRingBase);
  setIndex(memory, 0);
}

void fillSample(SimConfigMemory& memory) {
  clear(memory);
  constexpr int kNewest = 12;
  constexpr int kCount = 40;
  const quint8 codes[] = {0x20, 0x40, 0x60, 0x61, 0x70, 0x80, 0x81, 0x82, 0x83, 0x84,
                          0x85, 0x90, 0x91, 0x92, 0xB0, 0xC0, 0xC1, 0xF0, 0x33};
  for (int age = 0; age < kCount; ++age) {
    // Adding kSlots keeps the remainder from going negative: age 12 lands in slot 0, age 13 in
    // slot 1023 and age 39 in slot 997.
    const int slot = (kNewest - age + kSlots) % kSlots;
    // Older records lie further back in time: one every few hours.
    const int hours = (kCount - age) * 5;
    // Months count as 28 days, so the day is valid in any month. Age 0 has 200 hours, giving
    // January 9, 08:00.
    const Stamp stamp{.year = 25, .month = 1 + hours / (24 * 28), .day = 1 + (hours / 24) % 28,
                      .hour = hours % 24, .minute = (age * 13) % 60, .second = (age * 29) % 60};
    QByteArray record;
    // This test comes first, so age 27, which also meets the watchdog condition, becomes a
    // power-on record.
    if (age % 9 == 0) {
      record = powerOnRecord(stamp, 125, quint16(1 + age / 9));
    } else if (age % 11 == 5) {
      record = watchdogRecord(stamp, 0x9D000200u, 0x24, age % 2 ? 0x80001000u : 0, 0x9D001234u + quint32(age));
    } else {
      // The 19 codes repeat. Those passed over at ages 0, 5, 9, 16 and 18 turn up 19 ages later,
      // so each code occurs at least once.
      const quint8 code = codes[age % std::size(codes)];
      Measurement m{.code = code, .frequency = quint16(1800 + age * 1250), .wattsInput = quint16(20 + age),
                    .wattsForward = quint16(600 + 25 * age), .wattsReflected = quint16(15 + 3 * age),
                    .swr = quint16(110 + 7 * age), .paCurrent = quint8(20 + age % 25),
                    .temperature = quint8(35 + age), .adc = quint16(200 + 17 * age), .last = quint16(age * 3)};
      if (code >= 0x80 && code <= 0x84) m.last = quint16(48000 + 100 * age);
      record = measurementRecord(stamp, m);
    }
    setRecord(memory, slot, record);
  }
  setIndex(memory, kNewest);
}

quint32 walkReadAddress(int request, int newest) {
  if (request <= 1) return kIndexAddress;
  // Request 2 is the newest slot itself. With newest 12, request 15 gives -1, which the second
  // remainder wraps to slot 1023.
  const int slot = ((newest - (request - 2)) % kSlots + kSlots) % kSlots;
  return slotAddress(slot);
}

// Starts from the current faults so that the write and power faults stay set. There is one read
// fault address, so a second call replaces the first.
void failWalkRead(SimConfigMemory& memory, int request, int newest, SimReadFault fault) {
  SimConfigMemoryFaults faults = memory.faults();
  faults.read = fault;
  faults.readFaultAddress = walkReadAddress(request, newest);
  memory.setFaults(faults);
}

}  // namespace SimFaultTable
