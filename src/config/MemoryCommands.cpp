// The configuration-memory read and write requests, their check byte, and the reading of their replies' hex digits.
#include "config/SaveRestoreConfig.h"

#include "config/ConfigState.h"
#include "core/Globals.h"
#include "link/LinkState.h"

namespace SaveRestoreConfig {
namespace {

constexpr qsizetype kRequestLength = 16;  // "^er" + 8 + 2 + 2 + ";": a request or a reply without data
constexpr qsizetype kDataStart = 13;      // 0-based position of the first data digit
constexpr qsizetype kAddressEcho = 11;    // "^er" and the address digits
constexpr qsizetype kCountEcho = 13;      // ... and the count digits

quint8 addressSum(quint32 address) {
  return quint8((address >> 24) + (address >> 16) + (address >> 8) + address);
}

quint8 checkByte(quint8 sum, quint8 count) { return quint8(0 - (sum + count)); }

}  // namespace

QString Hex32(qint64 value) {
  const QString digits = QString::number(quint32(value), 16).toUpper();
  return (QStringLiteral("00000000") + digits).right(8);
}

QString ByteArrayToHex(const quint8* data, quint8 count) {
  QString out;
  out.reserve(2 * count);
  for (int i = 0; i < count; ++i) out += Globals::Hex2(data[i]);
  return out;
}

QString FormatERCommand(quint32 address, quint8 count) {
  return QStringLiteral("^er") + Hex32(address) + Globals::Hex2(count) +
         Globals::Hex2(checkByte(addressSum(address), count)) + u';';
}

QString FormatEWCommand(quint32 address, quint8 count, const quint8* data) {
  quint8 sum = addressSum(address);
  for (int i = 0; i < count; ++i) sum = quint8(sum + data[i]);
  return QStringLiteral("^EW") + Hex32(address) + Globals::Hex2(count) + ByteArrayToHex(data, count) +
         Globals::Hex2(checkByte(sum, count)) + u';';
}

QString FormatEWCommand(quint32 address, quint8 count, const QByteArray& data) {
  Q_ASSERT(data.size() >= count);
  return FormatEWCommand(address, count, reinterpret_cast<const quint8*>(data.constData()));
}

bool NibbleToBin(const QString& digit, quint8& value) {
  if (digit.isEmpty()) return false;
  const char16_t c = digit[0].unicode();
  if (c >= u'0' && c <= u'9') value = quint8(c - u'0');
  else if (c >= u'a' && c <= u'f') value = quint8(c - u'a' + 10);
  else if (c >= u'A' && c <= u'F') value = quint8(c - u'A' + 10);
  else return false;
  return true;
}

bool HexPairToBin(const QString& pair, quint8& value) {
  quint8 high = 0;
  quint8 low = 0;
  if (!NibbleToBin(pair, high)) return false;
  if (!NibbleToBin(pair.right(1), low)) return false;
  value = quint8(high * 16 + low);
  return true;
}

bool IsReadReplyValid(const QString& command, quint8 count, const QString& reply, ReplyEcho echo,
                      QByteArray* data) {
  if (command.size() != kRequestLength) return false;
  if (reply.size() != kRequestLength + 2 * qsizetype(count)) return false;
  const qsizetype echoLength = echo == ReplyEcho::AddressAndCount ? kCountEcho : kAddressEcho;
  if (reply.left(echoLength).compare(command.left(echoLength), Qt::CaseInsensitive) != 0) return false;
  // The address and count come from the request, which the echo test has just matched.
  bool ok = false;
  const quint32 address = command.mid(3, 8).toUInt(&ok, 16);
  if (!ok) return false;
  quint8 sum = quint8(addressSum(address) + count);
  QByteArray bytes;
  bytes.reserve(count);
  // The data pairs and the check pair, which ends one character before the ";".
  for (qsizetype at = kDataStart; at + 2 < reply.size(); at += 2) {
    quint8 value = 0;
    if (!HexPairToBin(reply.mid(at, 2), value)) return false;
    sum = quint8(sum + value);
    if (bytes.size() < count) bytes.append(char(value));
  }
  if (sum != 0) return false;
  if (data) *data = bytes;
  return true;
}

}  // namespace SaveRestoreConfig
