// Reading a number from the start of a text.
#include "platform/NumberText.h"

namespace {

// Measures how far a valid number reaches from the start of the text and hands just that slice to
// Qt, so words or units behind the number cannot spoil the conversion.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

qsizetype skipDigits(const QString& text, qsizetype i) {
  while (i < text.size() && isDigit(text[i])) ++i;
  return i;
}

}  // namespace

double numberAtStart(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  const qsizetype start = i;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ++i;
  const qsizetype intStart = i;
  i = skipDigits(text, i);
  bool digits = i > intStart;
  if (i < text.size() && text[i] == u'.') {
    const qsizetype fracStart = i + 1;
    const qsizetype fracEnd = skipDigits(text, fracStart);
    // A point needs a digit on at least one side: "5." reads as 5 and ".5" as 0.5, while a lone
    // "." leaves digits false and gives 0.
    if (digits || fracEnd > fracStart) {
      digits = true;
      i = fracEnd;
    }
  }
  if (!digits) return 0;
  // An exponent counts only when digits follow it ("12e" is 12).
  if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
    qsizetype j = i + 1;
    if (j < text.size() && (text[j] == u'+' || text[j] == u'-')) ++j;
    const qsizetype expEnd = skipDigits(text, j);
    if (expEnd > j) i = expEnd;
  }
  bool ok = false;
  const double value = text.mid(start, i - start).toDouble(&ok);
  return ok ? value : 0;
}
