// The configuration-memory read reply check over any reply. The request is the one the reply
// claims to answer (its address digits and the count its length gives), so that sound replies
// are reached. A reply taken with its count digits compared must be exactly the reply the
// amplifier would build from the data it gave back; one taken so is taken without them too.
#include <algorithm>
#include <cstdlib>

#include "FuzzSetup.h"
#include "config/SaveRestoreConfig.h"
#include "core/Globals.h"

QLX_FUZZ_SETUP

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace SaveRestoreConfig;
  const QString reply = QString::fromLatin1(fuzz::bytesOf(data, size));
  bool ok = false;
  const quint32 address = reply.mid(3, 8).toUInt(&ok, 16);
  const quint8 count = quint8(std::clamp<qsizetype>((reply.size() - 16) / 2, 0, 255));
  const QString request = FormatERCommand(ok ? address : 0x100, count);

  QByteArray bytes;
  const bool withCount = IsReadReplyValid(request, count, reply, ReplyEcho::AddressAndCount, &bytes);
  const bool withAddress = IsReadReplyValid(request, count, reply, ReplyEcho::Address);
  if (withCount && !withAddress) std::abort();
  if (withCount) {
    if (bytes.size() != count) std::abort();
    quint8 sum = 0;
    for (int shift : {24, 16, 8, 0}) sum = quint8(sum + ((address >> shift) & 0xFF));
    sum = quint8(sum + count);
    for (char b : bytes) sum = quint8(sum + quint8(b));
    // The last character is not looked at: the exchange ends a reply at its ";".
    const QString rebuilt = QStringLiteral("^er") + Hex32(address) + Globals::Hex2(count) +
                            ByteArrayToHex(reinterpret_cast<const quint8*>(bytes.constData()), count) +
                            Globals::Hex2(quint8(0x100 - sum));
    if (rebuilt.compare(reply.chopped(1), Qt::CaseInsensitive) != 0) std::abort();
  }
  return 0;
}
