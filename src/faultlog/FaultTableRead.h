// What the fault-log read knows of the amplifier's fault table, and the check of each configuration-memory read reply.
#pragma once

#include <QString>
#include <QtGlobal>

namespace FaultTableRead {

// The newest record's slot: two bytes, low byte first, at this configuration-memory address.
inline constexpr quint32 kIndexAddress = 10;
inline constexpr quint8 kIndexBytes = 2;
// The ring: kSlots records of kRecordBytes each from kRingBase, up to 0x3FFFF.
inline constexpr quint32 kRingBase = 0x38000;
inline constexpr quint8 kRecordBytes = 32;
inline constexpr int kSlots = 1024;
// No read asks for more than this.
inline constexpr int kMostBytes = 64;

// The address of slot's record.
quint32 recordAddress(qint64 slot);

// The slot an index reply's four data digits name (low byte first: "0501" is 261).
qint64 slotOfIndex(const QString& data);

// Checks reply against the read request that asked for it: the request is 16 characters and
// asks for at most 64 bytes, the reply repeats its mnemonic, address and count (letter case
// ignored), is exactly as long as that count needs, carries only hexadecimal pairs and adds up
// with its check byte. On success data holds the reply's data digits as received; after a
// failure data is not to be used.
bool ParseResponse(const QString& request, const QString& reply, QString& data);

}  // namespace FaultTableRead
