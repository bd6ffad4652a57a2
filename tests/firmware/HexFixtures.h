// Small Intel HEX files for the firmware tests: valid records with correct checksums, and a
// firmware folder to put them in.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <initializer_list>

#include "firmware/FirmwareState.h"
#include "firmware/VersionedFilename.h"

namespace hex {

// One record without line end: ":" count address type data checksum, upper-case digits.
inline QByteArray record(quint8 type, quint16 address, const QByteArray& data) {
  QByteArray bytes;
  bytes.append(char(data.size()));
  bytes.append(char(address >> 8));
  bytes.append(char(address & 0xFF));
  bytes.append(char(type));
  bytes.append(data);
  quint8 sum = 0;
  for (char b : bytes) sum = quint8(sum + quint8(b));
  bytes.append(char(quint8(0x100 - sum)));
  return ":" + bytes.toHex().toUpper();
}

inline QByteArray data(quint16 address, const QByteArray& bytes) { return record(0x00, address, bytes); }
inline QByteArray endOfFile() { return record(0x01, 0, {}); }
inline QByteArray segment(quint16 base) {
  return record(0x02, 0, QByteArray::fromHex(QByteArray::number(base, 16).rightJustified(4, '0')));
}
inline QByteArray linear(quint16 upper) {
  return record(0x04, 0, QByteArray::fromHex(QByteArray::number(upper, 16).rightJustified(4, '0')));
}

// The records, each followed by lineEnd.
inline QByteArray file(std::initializer_list<QByteArray> records, const QByteArray& lineEnd = "\r\n") {
  QByteArray text;
  for (const QByteArray& r : records) text += r + lineEnd;
  return text;
}

// A file holding program at 0x1D000000, 32 bytes a record, with an upper-address record at
// every 64 KB, and its end-of-file record.
inline QByteArray image(const QByteArray& program) {
  QByteArray text;
  for (qsizetype at = 0; at < program.size(); at += 32) {
    if (at % 0x10000 == 0) text += linear(quint16(0x1D00 + at / 0x10000)) + "\r\n";
    text += data(quint16(at & 0xFFFF), program.mid(at, 32)) + "\r\n";
  }
  return text + endOfFile() + "\r\n";
}

// count bytes counting up from first, wrapping at 256.
inline QByteArray counting(int count, int first = 0) {
  QByteArray bytes;
  for (int i = 0; i < count; ++i) bytes.append(char((first + i) & 0xFF));
  return bytes;
}

}  // namespace hex

// A temporary firmware folder that Globals::m_FolderPath names while it lives.
class FirmwareFolder {
public:
  static constexpr const char* kName = "qlx3742fw125.hex";

  FirmwareFolder() { use(); }
  // Makes this the firmware folder again (the main window's start-up reads its own).
  void use() { Globals::m_FolderPath = m_dir.path() + "/"; }
  ~FirmwareFolder() { Globals::m_FolderPath.clear(); }

  // Writes contents as name in the folder and chooses it for loading.
  QString write(const QByteArray& contents, const QString& name = kName) {
    QFile file(m_dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(contents);
    file.close();
    VersionedFilename::m_mstrPath = name;
    return m_dir.filePath(name);
  }

private:
  QTemporaryDir m_dir;
};
