// One reader for every number the program takes from text: fields, preferences, replies, names.
#include "platform/Numbers.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace {

// Scans the leading number of a text by hand and converts just the part that was recognised.
// readNumber finds the end of the decimal number before QLocale sees it, and readInteger builds on
// its result. readHexNumber shares the skipping of blanks but adds up its digits itself. Instead
// of failing, the readers give 0 when there is no number and the nearest limit when it is too
// large.
bool isDecimalDigit(QChar c) { return c >= u'0' && c <= u'9'; }

int hexDigitValue(QChar c) {
  if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
  if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
  return -1;
}

qsizetype skipBlanks(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && (text.at(i) == u' ' || text.at(i) == u'\t')) ++i;
  return i;
}

qsizetype skipDigits(const QString& text, qsizetype i) {
  while (i < text.size() && isDecimalDigit(text.at(i))) ++i;
  return i;
}

}  // namespace

double readNumber(const QString& text) {
  const qsizetype start = skipBlanks(text);
  qsizetype i = start;
  if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-')) ++i;

  const qsizetype integerStart = i;
  i = skipDigits(text, i);
  bool anyDigit = i > integerStart;
  if (i < text.size() && text.at(i) == u'.') {
    const qsizetype fractionStart = i + 1;
    const qsizetype fractionEnd = skipDigits(text, fractionStart);
    // "5." and ".5" both pass here; a lone "." does not, and ends as 0.
    if (anyDigit || fractionEnd > fractionStart) {
      anyDigit = true;
      i = fractionEnd;
    }
  }
  if (!anyDigit) return 0;

  // An exponent counts only when digits follow it: "2e" is 2, "2e+x" is 2.
  if (i < text.size() && (text.at(i) == u'e' || text.at(i) == u'E')) {
    qsizetype j = i + 1;
    if (j < text.size() && (text.at(j) == u'+' || text.at(j) == u'-')) ++j;
    const qsizetype exponentEnd = skipDigits(text, j);
    if (exponentEnd > j) i = exponentEnd;
  }

  QString number = text.mid(start, i - start);
  if (number.startsWith(u'+')) number.remove(0, 1);
  // Overflow comes back as an infinity, which callers that truncate cannot use.
  const double value = QLocale::c().toDouble(number);
  if (std::isinf(value)) return std::copysign(std::numeric_limits<double>::max(), value);
  return value;
}

int readInteger(const QString& text) {
  const double value = std::trunc(readNumber(text));
  // The limits are tested while the value is still a double, because converting an out-of-range
  // double to int is undefined.
  if (value >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return int(value);
}

qint64 readHexNumber(const QString& text) {
  constexpr quint64 kMax = quint64(std::numeric_limits<qint64>::max());
  quint64 value = 0;
  for (qsizetype i = skipBlanks(text); i < text.size(); ++i) {
    const int digit = hexDigitValue(text.at(i));
    if (digit < 0) break;
    // Tests before multiplying, so value * 16 + digit cannot pass kMax: sixteen digits
    // "7FFFFFFFFFFFFFFF" still fit exactly, while "8000000000000000" stops at its last digit and
    // gives kMax.
    if (value > (kMax - quint64(digit)) / 16) return qint64(kMax);
    value = value * 16 + quint64(digit);
  }
  return qint64(value);
}
