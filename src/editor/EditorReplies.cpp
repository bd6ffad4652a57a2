// The settings editor's reply tests and value positions.
#include "editor/EditorReplies.h"

#include "editor/EditorExchange.h"
#include "platform/Format.h"
#include "platform/Numbers.h"

namespace EditorReplies {

namespace {

// Cuts values out of the amplifier's replies and checks or formats the values that go back. Each
// parser has echoed confirm one complete reply with the expected mnemonic, then takes the value
// from a fixed position. A reply of the wrong shape gives nullopt, which differs from a present
// but empty value. The entry checks share isDigits, and no state is kept, so call order is free.
constexpr int kPerBandReplyLength = 17;   // "^aeab" + 11 + ";"
constexpr int kPerBandValueAt = 5;        // 0-based start of the 11 characters
constexpr int kAntennaReplyMinimum = 17;
constexpr int kAntennaCellsAt = 8;        // 0-based start of the 32 cells
constexpr int kPreferredReplyMinimum = 6;
constexpr int kBinValuesAt = 6;           // 0-based start of the 32 value characters
constexpr int kBinValuesLength = 32;

// Accepts ASCII digits only, unlike QChar::isDigit, which also takes digits of other scripts.
// Length is unlimited, so isThreshold passes a number of any size.
bool isDigits(const QString& text) {
  if (text.isEmpty()) return false;
  for (const QChar c : text)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// The value of a whole decimal number, or -1 when the text is none or exceeds limit.
int wholeNumberUpTo(const QString& text, int limit) {
  if (!isDigits(text)) return -1;
  int value = 0;
  for (const QChar c : text) {
    // The limit is tested after each digit, so the value cannot overflow however long the text is:
    // with limit 65535, "700000" stops at 70000. Leading zeros are harmless: "0080" gives 80.
    value = value * 10 + (c.unicode() - u'0');
    if (value > limit) return -1;
  }
  return value;
}

constexpr int kHighestPort = 65535;
constexpr int kHighestAddressPart = 255;
constexpr int kAddressParts = 4;

bool echoed(const QString& reply, const QString& mnemonic) {
  return isOneReply(reply) && EditorExchange::holds(reply, mnemonic);
}

// From 0-based position from up to the next-to-last character; empty when the reply is shorter.
QString upToLast(const QString& reply, int from) {
  // The -1 leaves out the closing ";". For "^btAB;" from 3 this is mid(3, 2), "AB"; for "^bt;"
  // nothing lies between and the result is empty.
  return reply.size() - 1 > from ? reply.mid(from, reply.size() - 1 - from) : QString();
}

}  // namespace

QChar thresholdLetter(int kind) {
  static const QChar letters[] = {u's', u'a', u'b', u'n'};
  return kind >= 0 && kind < 4 ? letters[kind] : QChar();
}

bool isOneReply(const QString& reply) { return reply.endsWith(u';') && reply.indexOf(u';') == reply.size() - 1; }

std::optional<QString> perBandString(const QString& reply, const QString& mnemonic) {
  if (reply.size() < kPerBandReplyLength || !echoed(reply, mnemonic)) return std::nullopt;
  return reply.mid(kPerBandValueAt, kBands);
}

std::optional<QString> oneCharacter(const QString& reply, const QString& mnemonic) {
  // The character at 4 must be a value, not the reply's closing ";".
  if (reply.size() < 5 || !echoed(reply, mnemonic)) return std::nullopt;
  return reply.mid(3, 1);
}

std::optional<QString> bannerText(const QString& reply) {
  if (!echoed(reply, QStringLiteral("^bt"))) return std::nullopt;
  return upToLast(reply, 3);
}

std::optional<QStringList> thresholdFields(const QString& reply, int kind) {
  const QString mnemonic = QStringLiteral("^st") + thresholdLetter(kind) + QStringLiteral("ab");
  if (!echoed(reply, mnemonic)) return std::nullopt;
  const QString text = reply.chopped(1);
  if (text.size() < 4 || text.at(3).toLower() != thresholdLetter(kind)) return std::nullopt;
  const QStringList fields = text.split(u' ');
  // The command word counts as field 0, hence 12 fields. The split keeps empty parts, so a doubled
  // blank between values spoils the count instead of being skipped.
  if (fields.size() != kBands + 1) return std::nullopt;
  for (qsizetype i = 1; i < fields.size(); ++i)
    if (!isThreshold(fields[i])) return std::nullopt;
  return fields.mid(1);
}

std::optional<QString> textAfterSeparator(const QString& reply, const QString& mnemonic) {
  if (!echoed(reply, mnemonic)) return std::nullopt;
  return upToLast(reply, 4);
}

std::optional<QString> macAddress(const QString& reply) {
  if (!echoed(reply, QStringLiteral("^ma"))) return std::nullopt;
  return upToLast(reply, 3);
}

std::optional<qint64> digitSwitch(const QString& reply, const QString& mnemonic) {
  if (!echoed(reply, mnemonic)) return std::nullopt;
  const QChar c = reply.size() >= 4 ? reply.at(3) : QChar();
  // A missing or non-digit character reads as 0, so only nullopt tells a caller that the reply
  // itself failed.
  return c >= u'0' && c <= u'9' ? qint64(c.unicode() - u'0') : 0;
}

std::optional<QStringList> settingsPerBin(const QString& reply) {
  if (!echoed(reply, QStringLiteral("^abab"))) return std::nullopt;
  // Eleven two-digit numbers and the ten blanks between them fill exactly 32 characters. The
  // length cap also keeps out a blank after the last number.
  const QStringList fields = reply.chopped(1).mid(kBinValuesAt, kBinValuesLength).split(u' ');
  if (fields.size() < kBands) return std::nullopt;
  QStringList values;
  for (int band = 0; band < kBands; ++band)
    values.append(formatPattern(readNumber(fields[band]), QStringLiteral("##")));
  return values;
}

std::optional<QString> antennaCellsV3(const QString& reply, int band) {
  if (reply.size() < kAntennaReplyMinimum || !echoed(reply, QStringLiteral("^ae") + bandDigits(band)))
    return std::nullopt;
  // Chopping first keeps the ";" from counting as a cell. After the eight characters of "^ae04all"
  // a full row needs 41 characters in all; a shorter reply fails the size test below.
  const QString cells = reply.chopped(1).mid(kAntennaCellsAt, kAntennasV3);
  if (cells.size() != kAntennasV3) return std::nullopt;
  for (const QChar c : cells)
    if (!isAntennaCell(QString(c))) return std::nullopt;
  return cells;
}

std::optional<QString> preferredV3(const QString& reply) {
  if (reply.size() < kPreferredReplyMinimum || !echoed(reply, QStringLiteral("^ap"))) return std::nullopt;
  return upToLast(reply, 5);
}

QString bandDigits(int band) { return QString::number(band).rightJustified(2, u'0'); }

bool isPerBandString(const QString& value) { return value.size() == kBands; }

bool isThreshold(const QString& value) { return isDigits(value); }

bool isAntennaCell(const QString& cell) {
  return cell.compare(QStringLiteral("D"), Qt::CaseInsensitive) == 0 || cell == QStringLiteral("1") ||
         cell == QStringLiteral("2");
}

bool isPortEntry(const QString& entry) { return wholeNumberUpTo(entry.trimmed(), kHighestPort) >= 1; }

bool isAddressEntry(const QString& entry) {
  // Empty parts are kept, so "1..2.3" yields four parts and fails on the empty one, while "1.2.3"
  // fails on the count.
  const QStringList parts = entry.trimmed().split(u'.');
  if (parts.size() != kAddressParts) return false;
  for (const QString& part : parts)
    if (wholeNumberUpTo(part, kHighestAddressPart) < 0) return false;
  return true;
}

QString settingsPerBinValues(const QString (&values)[kBands]) {
  QString text;
  for (const QString& value : values) text += formatPattern(readNumber(value), QStringLiteral("00")) + u' ';
  return text;
}

}  // namespace EditorReplies
