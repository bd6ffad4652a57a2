// Line breaks to blanks.
#include "platform/OneLine.h"

// Replaces "\r\n" as a pair first, so the loop cannot make two blanks of it.
QString oneLine(QString text) {
  text.replace(QLatin1String("\r\n"), QLatin1String(" "));
  for (QChar& c : text)
    if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) c = u' ';
  return text;
}
