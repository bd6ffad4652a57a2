// Reading the number a text begins with, decimal or hexadecimal.
#pragma once

#include <QString>
#include <QtGlobal>

// The decimal number at the start of text: leading blanks and tabs skipped, an optional sign,
// digits with an optional "." fraction (digits before the point may be missing: ".5" is 0.5)
// and an optional exponent ("1e3" is 1000). Whatever follows is ignored; a text that does not
// begin with a number reads as 0 ("12abc" is 12, "Missing" is 0). A number too large for a
// double reads as the largest double of its sign.
double readNumber(const QString& text);

// readNumber truncated toward zero and held within the range of int ("65536.9" is 65536,
// "-2.5" is -2, "1e20" is INT_MAX).
int readInteger(const QString& text);

// The hexadecimal number at the start of text, after leading blanks and tabs: digits 0-9 and
// A-F in either case, up to the first other character ("1F" is 31, "ff;" is 255); 0 when the
// text does not begin with a hexadecimal digit. No sign and no prefix ("0x1F" is 0). Values
// beyond the range of qint64 read as its largest value.
qint64 readHexNumber(const QString& text);
