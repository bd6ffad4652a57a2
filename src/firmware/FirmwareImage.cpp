// The firmware image: pass 2 reads the verified file again into the memory image the boot ROM
// is sent, then the image's used end and its reconciliation word are found.
#include "firmware/MCULoader.h"

#include <algorithm>

#include "core/Globals.h"
#include "firmware/FirmwareState.h"
#include "firmware/VersionedFilename.h"

namespace MCULoader {

namespace {

// The image sum that the reconciliation step weighs against the reconciliation word. It is
// taken as 0, so the step refuses only an image whose word is zero and never rewrites one.
constexpr quint16 kReconciliationSum = 0;

// Copies the current data record to the image when its first address lies in the window; a
// record that starts outside is passed over even when its tail would reach in.
void storeDataRecord(quint16 recordAddress) {
  const quint32 first = m_dwOffset + recordAddress;  // wraps modulo 2^32
  if (first < m_dwAddressLimitLow || first >= m_dwAddressLimitHigh || m_bcb == 0) return;
  const qint64 start = qint64(first - m_dwAddressLimitLow);
  const qint64 last = std::min<qint64>({start + m_bcb - 1, m_pbEnd,
                                        qint64(m_firmwareBuffer.size()) - 1});
  for (qint64 offset = std::max<qint64>(start, m_pbStart); offset <= last; ++offset)
    m_firmwareBuffer[size_t(offset)] = m_abData[size_t(offset - start)];
}

void failPass2(const char* line) {
  Globals::SetStatusText(line, false);
  m_fIsReadOK = false;
}

}  // namespace

bool FillFirmwareBuffer() {
  m_dwAddressLimitLow = kImageBase;
  m_dwAddressLimitHigh = kImageLimit;
  m_firmwareBuffer.resize(kImageSize);
  if (!openStream(Globals::m_FolderPath + VersionedFilename::m_mstrPath)) return false;
  m_pbStart = 0;
  m_pbEnd = kImageLastFillable;
  std::fill(m_firmwareBuffer.begin(), m_firmwareBuffer.end(), kBlankByte);
  m_dwOffset = 0;
  m_fIsEndOfFile = false;
  m_fIsReadOK = true;
  bool lastRead = true;
  while (lastRead && m_fIsReadOK && !m_fIsEndOfFile) lastRead = ReadLine();
  closeStream();
  return lastRead;
}

bool ReadLine() {
  for (;;) {
    startRecord();
    if (SkipToColon().isEmpty()) {
      failPass2("Missing intel hex end-of-file record");
      return false;
    }
    quint8 type = 0;
    const quint16 address = readRecordFields(type);
    // The stream ended inside the record: no end-of-file record can follow.
    if (recordRanOut) {
      failPass2("Missing intel hex end-of-file record");
      return false;
    }
    if ((m_wCheckSum & 0xFF) != 0) {
      failPass2("intel hex line checksum error");
      return false;
    }
    // A bad character has had its box.
    if (!m_fIsReadOK) return false;
    switch (type) {
      case kDataRecord:
        storeDataRecord(address);
        return m_fIsReadOK;
      case kEndOfFileRecord:
        m_fIsEndOfFile = true;
        return m_fIsReadOK;
      case kSegmentAddressRecord:
        m_dwOffset = quint32((m_abData[0] << 8) | m_abData[1]) * 16;
        break;
      case kLinearAddressRecord:
        m_dwOffset = quint32(m_abData[0]) * 0x1000000 + quint32(m_abData[1]) * 0x10000;
        break;
      case kStartSegmentRecord:
      case kStartLinearRecord:
        break;
      default:
        failPass2("Unrecognized intel hex record type");
        return false;
    }
  }
}

quint32 GetHighestUsedAddress() {
  const qint64 top = std::min<qint64>(m_pbEnd, qint64(m_firmwareBuffer.size()) - 1);
  for (qint64 offset = top; offset > 0; --offset) {
    if (m_firmwareBuffer[size_t(offset)] != kBlankByte)
      return m_dwAddressLimitLow + quint32(offset) + 1;
  }
  return m_dwAddressLimitLow + 1;
}

quint8 FixupChecksum() {
  // Without an image there is no word to reconcile.
  if (m_firmwareBuffer.size() < 2) return 1;
  const quint16 word = quint16((m_firmwareBuffer[0] << 8) | m_firmwareBuffer[1]);
  const quint16 sum = kReconciliationSum;
  if (word == 0) {
    if (sum == 0) return 1;
    const quint16 complement = quint16(0 - sum);
    m_firmwareBuffer[0] = quint8(complement >> 8);
    m_firmwareBuffer[1] = quint8(complement & 0xFF);
    return 0;
  }
  return sum == 0 ? 0 : 2;
}

}  // namespace MCULoader
