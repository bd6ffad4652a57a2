// Writing numbers with digit patterns such as "00\.00", "##0" and "#0.0".
#pragma once

#include <QString>

// value written by pattern:
//   "0"  a digit that is always written (leading zeros before the point, trailing after it);
//   "#"  a digit written only when significant (no leading zeros before the point, no
//        trailing zeros after it), so "##" writes 0 as the empty text and "##.#" writes 3 as "3.";
//   "."  the decimal point (the first one only), always written;
//   "\"  writes the next character as it is; any other character is written as it is too.
// The value is rounded half away from zero to the pattern's last fraction place, as its
// shortest decimal form reads (1.15 to one place is 1.2). The integer part is never cut:
// digits beyond the pattern's places are written before its first digit place. A negative
// value gets "-" before its first digit or point, unless it rounds to zero. A value that is
// not finite is written as 0.
QString formatPattern(double value, const QString& pattern);
