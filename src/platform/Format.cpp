// One writer for every digit pattern the program uses.
#include "platform/Format.h"

#include <QList>
#include <QLocale>

#include <cmath>

namespace {

enum class Kind { AlwaysDigit, SignificantDigit, Point, Literal };

struct Token {
  Kind kind;
  QChar literal;
};

struct Pattern {
  QList<Token> tokens;
  int integerPlaces = 0;
  int fractionPlaces = 0;
  QList<Kind> fractionKinds;    // the kind of each place after the point
  int firstAlwaysInteger = -1;  // index among integer places of the leftmost "0", or -1
};

Pattern parse(const QString& text) {
  Pattern p;
  bool afterPoint = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == u'\\') {
      if (++i < text.size()) p.tokens.append({Kind::Literal, text.at(i)});
    } else if (c == u'0' || c == u'#') {
      const Kind kind = c == u'0' ? Kind::AlwaysDigit : Kind::SignificantDigit;
      p.tokens.append({kind, QChar()});
      if (afterPoint) {
        ++p.fractionPlaces;
        p.fractionKinds.append(kind);
      } else {
        if (c == u'0' && p.firstAlwaysInteger < 0) p.firstAlwaysInteger = p.integerPlaces;
        ++p.integerPlaces;
      }
    } else if (c == u'.' && !afterPoint) {
      p.tokens.append({Kind::Point, QChar()});
      afterPoint = true;
    } else {
      p.tokens.append({Kind::Literal, c});
    }
  }
  return p;
}

// The decimal digits of a non-negative value rounded to `places` fraction digits: the integer
// digits without leading zeros (empty for 0) and exactly `places` fraction digits.
void roundedDigits(double value, int places, QString& integerDigits, QString& fractionDigits) {
  // The shortest form that reads back as the value, as "d.ddde+XX".
  const QString e = QString::number(value, 'e', QLocale::FloatingPointShortest);
  const qsizetype ePos = e.indexOf(u'e');
  QString digits = e.left(ePos);
  digits.remove(u'.');
  const int pointPos = e.mid(ePos + 1).toInt() + 1;  // digits before the decimal point

  if (pointPos <= 0) {
    integerDigits.clear();
    fractionDigits = QString(-pointPos, u'0') + digits;
  } else if (pointPos >= digits.size()) {
    integerDigits = digits + QString(pointPos - digits.size(), u'0');
    fractionDigits.clear();
  } else {
    integerDigits = digits.left(pointPos);
    fractionDigits = digits.mid(pointPos);
  }

  // Round half up on the decimal digits as one run, so a carry moves into the integer part.
  const bool roundUp = fractionDigits.size() > places && fractionDigits.at(places) >= u'5';
  fractionDigits.truncate(places);
  fractionDigits += QString(places - fractionDigits.size(), u'0');
  QString run = integerDigits + fractionDigits;
  if (roundUp) {
    qsizetype i = run.size() - 1;
    for (; i >= 0 && run.at(i) == u'9'; --i) run[i] = u'0';
    if (i >= 0)
      run[i] = QChar(run.at(i).unicode() + 1);
    else
      run.prepend(u'1');
  }
  integerDigits = run.left(run.size() - places);
  fractionDigits = run.right(places);

  qsizetype zeros = 0;
  while (zeros < integerDigits.size() && integerDigits.at(zeros) == u'0') ++zeros;
  integerDigits.remove(0, zeros);
}

}  // namespace

QString formatPattern(double value, const QString& pattern) {
  const Pattern p = parse(pattern);
  if (!std::isfinite(value)) value = 0;

  QString integerDigits, fractionDigits;
  roundedDigits(std::fabs(value), p.fractionPlaces, integerDigits, fractionDigits);
  const bool roundsToZero = integerDigits.isEmpty() && fractionDigits.count(u'0') == fractionDigits.size();
  const bool negative = value < 0 && !roundsToZero;

  // Integer part: pad with zeros up to the leftmost "0" place, then hand the digits out from
  // the right; the first place takes whatever does not fit.
  const int minimumDigits = p.firstAlwaysInteger < 0 ? 0 : p.integerPlaces - p.firstAlwaysInteger;
  if (integerDigits.size() < minimumDigits)
    integerDigits.prepend(QString(minimumDigits - integerDigits.size(), u'0'));
  const qsizetype overflow = std::max<qsizetype>(0, integerDigits.size() - p.integerPlaces);
  const qsizetype blankPlaces = std::max<qsizetype>(0, p.integerPlaces - integerDigits.size());

  // Fraction part: "#" places after the last digit that must show are left out.
  int fractionShown = 0;
  for (int place = 0; place < p.fractionPlaces; ++place) {
    if (p.fractionKinds.at(place) == Kind::AlwaysDigit || fractionDigits.at(place) != u'0')
      fractionShown = place + 1;
  }

  QString out;
  bool signWritten = !negative;
  bool afterPoint = false;
  qsizetype integerPlace = 0, fractionPlace = 0, nextDigit = 0;
  for (const Token& t : p.tokens) {
    switch (t.kind) {
      case Kind::Literal:
        out += t.literal;
        break;
      case Kind::Point:
        if (!signWritten) out += u'-', signWritten = true;
        if (p.integerPlaces == 0) out += integerDigits;  // never cut, even without places
        out += u'.';
        afterPoint = true;
        break;
      case Kind::AlwaysDigit:
      case Kind::SignificantDigit:
        if (afterPoint) {
          if (fractionPlace < fractionShown) out += fractionDigits.at(fractionPlace);
          ++fractionPlace;
          break;
        }
        if (integerPlace++ < blankPlaces) break;
        if (!signWritten) out += u'-', signWritten = true;
        {
          const qsizetype take = nextDigit == 0 ? overflow + 1 : 1;
          out += integerDigits.mid(nextDigit, take);
          nextDigit += take;
        }
        break;
    }
  }
  return out;
}
