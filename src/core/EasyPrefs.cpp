// The preferences store over its file of alternating key and value lines.
#include "core/EasyPrefs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringList>

#include <cmath>
#include <limits>

#include "platform/Numbers.h"
#include "platform/OneLine.h"
#include "platform/SafeWrite.h"

namespace EasyPrefs {
namespace {

// The pairs in load-or-first-store order; prefNames[i] goes with prefItems[i].
QStringList prefNames;
QStringList prefItems;
QString prefFile;
// A file that existed but could not be read is never overwritten: its pairs would be lost.
bool unreadable = false;

qsizetype indexOf(const QString& key) {
  for (qsizetype i = 0; i < prefNames.size(); ++i)
    if (prefNames[i].compare(key, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

qint64 truncatedToInteger(double value) {
  if (std::isnan(value)) return 0;
  const double t = std::trunc(value);
  if (t >= 9.2233720368547758e18) return std::numeric_limits<qint64>::max();
  if (t <= -9.2233720368547758e18) return std::numeric_limits<qint64>::min();
  return static_cast<qint64>(t);
}

// Lines end at a line feed (with carriage returns before it, as a hand-edited file may have)
// and at nothing else: a carriage return inside a line is a byte of its line. A byte-order mark at the
// start marks the encoding and is no part of the first key; none is ever written. So a file
// read and written back means what it meant, and a file this store wrote reads back unchanged.
void load(QByteArray bytes) {
  while (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  if (bytes.isEmpty()) return;
  QList<QByteArray> lines = bytes.split('\n');
  // The line feed ending the last line starts no line of its own.
  if (bytes.endsWith('\n')) lines.removeLast();
  // Carriage returns that end a line belong to its line end; the store never writes one there.
  for (QByteArray& line : lines)
    while (line.endsWith('\r')) line.chop(1);
  // QString::fromUtf8 drops a byte-order mark at the start of every line it decodes, so a
  // value beginning with one would lose a character at each save; inside the file it is kept.
  // Each line is whole: a sequence cut short at its end is a replacement character, not held
  // back for a next line.
  const auto decoded = [](const QByteArray& line) {
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    return QString(decoder(line));
  };
  // The end is tested once per pair, before its key: an odd last line gets an empty value.
  for (qsizetype i = 0; i < lines.size(); i += 2) {
    prefNames.append(decoded(lines[i]));
    prefItems.append(i + 1 < lines.size() ? decoded(lines[i + 1]) : QString());
  }
}

}  // namespace

void InitPrefFile(const QString& fileName) {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  prefFile = QDir(folder).absoluteFilePath(fileName);
  unreadable = false;
  QFile file(prefFile);
  if (QFileInfo::exists(prefFile)) {
    if (file.open(QIODevice::ReadOnly)) {
      const QByteArray bytes = file.readAll();
      if (file.error() == QFileDevice::NoError) load(bytes);
      else unreadable = true;
    } else {
      unreadable = true;
    }
    return;
  }
  QDir().mkpath(folder);
  // Empty now, it will hold the FTP password: its owner's alone from the start.
  writeFileSafely(prefFile, QByteArray(), nullptr, SafeWriteAccess::OwnerOnly);
}

QString GetPrefString(const QString& key, const QString& defaultValue) {
  const qsizetype i = indexOf(key);
  return i < 0 ? defaultValue : prefItems[i];
}

qint64 GetPrefNumber(const QString& key, qint64 defaultValue) {
  return truncatedToInteger(readNumber(GetPrefString(key, QString::number(defaultValue))));
}

bool GetPrefBoolean(const QString& key, bool defaultValue) {
  const QString text = GetPrefString(key, defaultValue ? QStringLiteral("true") : QStringLiteral("false"));
  return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

void SetPrefString(const QString& key, const QString& value) {
  const qsizetype i = indexOf(key);
  if (i >= 0) {
    prefItems[i] = oneLine(value);
    return;
  }
  prefNames.append(oneLine(key));
  prefItems.append(oneLine(value));
}

void SetPrefNumber(const QString& key, qint64 value) { SetPrefString(key, QString::number(value)); }

void SetPrefBoolean(const QString& key, bool value) {
  SetPrefString(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

bool WritePrefsFile(QString* reason) {
  if (prefFile.isEmpty()) {
    if (reason) *reason = QStringLiteral("no preferences file was opened");
    return false;
  }
  if (unreadable) {
    if (reason) *reason = QStringLiteral("the file could not be read at start-up and is left as it was");
    return false;
  }
  QByteArray text;
  for (qsizetype i = 0; i < prefNames.size(); ++i) {
    text += prefNames[i].toUtf8() + '\n';
    text += prefItems[i].toUtf8() + '\n';
  }
  // The platform keeps no file-type code, so the "pref" code has nothing to go to. The file
  // holds the FTP password, so only its owner may read it.
  return writeFileSafely(prefFile, text, reason, SafeWriteAccess::OwnerOnly);
}

QString prefFilePath() { return prefFile; }

void Reset() {
  prefNames.clear();
  prefItems.clear();
  prefFile.clear();
  unreadable = false;
}

}  // namespace EasyPrefs
