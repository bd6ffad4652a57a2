// The fault table's addresses and the reply check, on the configuration-memory commands.
#include "faultlog/FaultTableRead.h"

#include "config/SaveRestoreConfig.h"

namespace FaultTableRead {
namespace {

constexpr qsizetype kRequestLength = 16;
constexpr qsizetype kCountAt = 11;  // 0-based: the count digits follow "^er" and the address
constexpr qsizetype kDataAt = 13;

}  // namespace

quint32 recordAddress(qint64 slot) { return quint32(kRingBase + quint64(kRecordBytes) * quint64(slot)); }

qint64 slotOfIndex(const QString& data) {
  quint8 low = 0;
  quint8 high = 0;
  if (!SaveRestoreConfig::HexPairToBin(data.mid(0, 2), low) || !SaveRestoreConfig::HexPairToBin(data.mid(2, 2), high))
    return -1;
  return qint64(high) * 256 + low;
}

bool ParseResponse(const QString& request, const QString& reply, QString& data) {
  if (request.size() != kRequestLength) return false;
  quint8 count = 0;
  if (!SaveRestoreConfig::HexPairToBin(request.mid(kCountAt, 2), count)) return false;
  if (count > kMostBytes) return false;
  if (!SaveRestoreConfig::IsReadReplyValid(request, count, reply, SaveRestoreConfig::ReplyEcho::AddressAndCount))
    return false;
  data = reply.mid(kDataAt, 2 * qsizetype(count));
  return true;
}

}  // namespace FaultTableRead
