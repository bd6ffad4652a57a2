// The configuration save and restore and the configuration-memory exchange with the amplifier: the read and write requests, their replies, one command and its answer, the serial number, the amplifier reset.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace SaveRestoreConfig {

// The whole configuration save (file dialog, reads from the amplifier, progress, messages) and
// the whole restore; each returns when it has finished, true when it succeeded.
bool Save();
bool Restore();

// Discards pending input, writes command unchanged and waits (running events) until the
// pending input ends with ";": about 765 ms at most. Returns all of it, or the empty text on
// time-out; text without its ";" stays pending for the next exchange's flush.
QString SendCommandGetResponse(const QString& command);

// Sets Globals::m_SerialNumber to 0; in main firmware asks "^sn;" and stores the number in
// characters 4 to 8 of the answer (0 when there is none or it answers another command) and
// returns true. In any other state nothing is sent and the result is false.
bool GetSerialNumber();

// ---- configuration-memory requests and replies ----
// Requests carry upper-case digits, every field zero-padded: "^er" + address (8) + count (2) +
// check byte (2) + ";", and "^EW" + address + count + data (2 per byte) + check byte + ";". The
// check byte makes the address bytes, the count, the data and itself add up to 0 modulo 256.

// The read request for count bytes at address ("^er0000010040BF;" for 64 bytes at 0x100).
QString FormatERCommand(quint32 address, quint8 count);
// The write request for the first count bytes of data (which must hold at least count).
QString FormatEWCommand(quint32 address, quint8 count, const quint8* data);
QString FormatEWCommand(quint32 address, quint8 count, const QByteArray& data);
// The first count bytes of data as 2 x count upper-case hex digits.
QString ByteArrayToHex(const quint8* data, quint8 count);
// Exactly 8 upper-case hex digits of the value's 32 bits (a negative value shows its pattern).
QString Hex32(qint64 value);
// Both characters of pair are hex digits (either case): value = high x 16 + low, true. Otherwise
// false; value is then meaningless.
bool HexPairToBin(const QString& pair, quint8& value);
// The first character of digit is a hex digit: value set, true. Otherwise false, value untouched.
bool NibbleToBin(const QString& digit, quint8& value);

// The two forms of checking a read reply: the save compares "^er" and the address (11
// characters), the fault-log reader the count digits as well (13).
enum class ReplyEcho { Address, AddressAndCount };

// Whether reply answers the read request command (as FormatERCommand builds it) for count
// bytes: its length is 16 + 2 x count, its start repeats the request's (letter case ignored),
// every data and check pair is two hex digits and the sum of address bytes, count, data and
// check byte is 0 modulo 256. On success data, when given, receives the count bytes.
bool IsReadReplyValid(const QString& command, quint8 count, const QString& reply,
                      ReplyEcho echo = ReplyEcho::Address, QByteArray* data = nullptr);

// ---- the amplifier reset ----
// Switches the amplifier off ("^on0;"), finds it again at its speed and, once it identifies
// itself, switches it on ("^on1;"); then re-synchronises (on the network after a new
// connection). True when "^on1;" went out and the amplifier then identified itself, in main
// firmware or the boot loader. Shows no message of its own except the network link's failure
// to connect.
bool ResetMcu();

}  // namespace SaveRestoreConfig
