// Intel HEX reading: the character and byte readers of both passes, and pass 1, which checks
// the whole file before anything goes to the amplifier.
#include "firmware/MCULoader.h"

#include <QFileInfo>

#include "core/Globals.h"
#include "firmware/FirmwareState.h"
#include "platform/ModalMessage.h"
#include "platform/Waits.h"

namespace MCULoader {

QString ReadChar() {
  char c = 0;
  while (bs && bs->getChar(&c)) {
    if (c != '\r' && c != '\n') return QString(QChar(uchar(c)));
  }
  m_fIsReadOK = false;
  if (!recordRanOut) {
    recordRanOut = true;
    Globals::SetStatusText("End File record was not found", false);
  }
  return {};
}

quint8 NibbleToBin(const QString& character) {
  if (character.size() == 1) {
    const char16_t c = character.at(0).unicode();
    if (c >= u'0' && c <= u'9') return quint8(c - u'0');
    if (c >= u'a' && c <= u'f') return quint8(c - u'a' + 10);
    if (c >= u'A' && c <= u'F') return quint8(c - u'A' + 10);
  }
  m_fIsReadOK = false;
  if (!character.isEmpty() && !recordHadBadCharacter) {
    recordHadBadCharacter = true;
    showModalMessage("ERROR: Bad character in BIN file");
  }
  return 0;
}

quint8 ReadByte() {
  const quint8 high = NibbleToBin(ReadChar());
  const quint8 low = NibbleToBin(ReadChar());
  const quint8 value = quint8((high << 4) | low);
  m_wCheckSum = quint16(m_wCheckSum + value);
  return value;
}

quint16 ReadWord() {
  const quint8 high = ReadByte();
  const quint8 low = ReadByte();
  return quint16((high << 8) | low);
}

QString SkipToColon() {
  m_fIsReadOK = true;
  for (;;) {
    const QString c = ReadChar();
    if (!bs || bs->atEnd()) {
      m_fIsReadOK = false;
      return {};
    }
    if (c == QLatin1String(":")) return c;
  }
}

namespace {

// The byte count an address or end record must have; another count fails the record.
bool hasCount(int count) {
  if (m_bcb == count) return true;
  Globals::SetStatusText("Intel Hex file contains a record with a wrong byte count", false);
  m_fIsReadOK = false;
  return false;
}

}  // namespace

bool ReadNext() {
  for (;;) {
    startRecord();
    if (!m_fIsReadOK) break;
    if (ReadChar() != QLatin1String(":")) {
      Globals::SetStatusText("Expected start character \":\" not found", false);
      m_fIsReadOK = false;
      break;
    }
    quint8 type = 0;
    readRecordFields(type);
    // A record cut short has had its line; its sum would only repeat the fault.
    if (recordRanOut) break;
    if ((m_wCheckSum & 0xFF) != 0) {
      Globals::SetStatusText("Intel Hex checksum verification failed", false);
      m_fIsReadOK = false;
      break;
    }
    // A bad character has had its box; the type it may have spoilt says nothing more.
    if (!m_fIsReadOK) break;
    switch (type) {
      case kDataRecord:
        return m_fIsReadOK;
      case kEndOfFileRecord:
        if (!hasCount(0)) break;
        m_fIsEndOfFile = true;
        break;
      // Pass 2 reads an address from the record's first bytes: with fewer, it would take the
      // checksum and a stale byte for the address and put the rest of the image out of reach.
      case kSegmentAddressRecord:
      case kLinearAddressRecord:
        hasCount(2);
        break;
      case kStartSegmentRecord:
      case kStartLinearRecord:
        hasCount(4);
        break;
      default:
        Globals::SetStatusText("Intel Hex file contains an unrecognized record type", false);
        m_fIsReadOK = false;
        break;
    }
    if (!m_fIsReadOK || m_fIsEndOfFile) break;
  }
  return m_fIsReadOK;
}

bool Verify(const QString& path) {
  if (!openStream(path)) return false;
  m_fIsReadOK = true;
  m_fIsEndOfFile = false;
  do {
    if (!ReadNext()) return false;
    runEventsOnce();
    // A handler run meanwhile may have taken the stream away; the file was not read whole.
    if (!bs) return false;
  } while (!bs->atEnd() && !m_fIsEndOfFile);
  return true;
}

bool ValidateIntelHex(const QString& name) {
  const bool verified = Verify(Globals::m_FolderPath + name);
  Globals::SetStatusText(verified ? "QLX3742 firmware file \"" + name + "\" verified"
                                  : "Verification of QLX3742 firmware file \"" + name + "\" failed",
                         false);
  return verified;
}

void startRecord() {
  m_wCheckSum = 0;
  recordRanOut = false;
  recordHadBadCharacter = false;
}

quint16 readRecordFields(quint8& type) {
  m_bcb = ReadByte();
  const quint16 address = ReadWord();
  type = ReadByte();
  for (int i = 0; i < m_bcb; ++i) m_abData[i] = ReadByte();
  m_abData[m_bcb] = ReadByte();
  return address;
}

bool openStream(const QString& path) {
  closeStream();
  if (!QFileInfo(path).isFile()) return false;
  auto file = std::make_unique<QFile>(path);
  if (!file->open(QIODevice::ReadOnly)) return false;
  bs = std::move(file);
  return true;
}

void closeStream() {
  if (bs) bs->close();
  bs.reset();
}

}  // namespace MCULoader
