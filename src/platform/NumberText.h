// Reading a number from the start of a text, as settings and replies are read everywhere.
#pragma once

#include <QString>

// The decimal number at the start of text (leading blanks skipped; sign, fraction and exponent
// allowed), or 0 when the text does not start with one.
double numberAtStart(const QString& text);
