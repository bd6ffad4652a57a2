// The amplifier's fault table in the simulated configuration memory: its index, its ring of records, and the records' three layouts.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include "ConfigMemory.h"

namespace SimFaultTable {

inline constexpr quint32 kIndexAddress = 10;  // the newest slot, low byte first
inline constexpr quint32 kRingBase = 0x38000;
inline constexpr int kSlots = 1024;
inline constexpr int kRecordSize = 32;

// A record's time stamp in decimal; the record stores each number as BCD.
struct Stamp {
  int year = 24, month = 3, day = 15, hour = 14, minute = 7, second = 9;
};

// What a measurement record carries after its header; `last` fills bytes 22-23, whose meaning
// depends on the code.
struct Measurement {
  quint8 code = 0x91;
  quint8 subCode = 0;
  quint16 frequency = 0, wattsInput = 0, wattsForward = 0, wattsReflected = 0, swr = 0;
  quint8 paCurrent = 0, temperature = 0;
  quint16 adc = 0, last = 0;
};

// The three record layouts, 32 bytes each (bytes past the layout's end are 0), and an erased slot.
QByteArray watchdogRecord(const Stamp& stamp, quint32 resetAddress, quint32 exceptionCause, quint32 badVAddr,
                          quint32 exceptionAddress);
QByteArray powerOnRecord(const Stamp& stamp, quint16 firmwareVersion, quint16 occurrences);
QByteArray measurementRecord(const Stamp& stamp, const Measurement& m);
QByteArray emptyRecord();  // 32 x 0xFF

quint32 slotAddress(int slot);
void setIndex(SimConfigMemory& memory, quint16 slot);
void setRecord(SimConfigMemory& memory, int slot, const QByteArray& record);
// Every slot erased and the index at 0: a table with nothing logged.
void clear(SimConfigMemory& memory);

// A table to try the viewer on: 40 records of every kind, the newest in slot 12, so the list
// runs down across slot 0 to slot 997, where an erased slot ends it.
void fillSample(SimConfigMemory& memory);

// The address the n-th read (from 1) of a walk that starts at slot newest asks for: the index
// first, then the slots from newest backwards around the ring.
quint32 walkReadAddress(int request, int newest);
// Makes the n-th read of such a walk misbehave (every other read is answered soundly).
void failWalkRead(SimConfigMemory& memory, int request, int newest, SimReadFault fault);

}  // namespace SimFaultTable
