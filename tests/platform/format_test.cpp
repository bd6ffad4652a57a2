// Digit patterns: every pattern the program writes numbers with, and the edges of the rule.
#include <gtest/gtest.h>

#include <limits>

#include "platform/Format.h"

namespace {

struct Case {
  const char* pattern;
  double value;
  const char* expected;
};

const Case kCases[] = {
    // Firmware revisions: the backslash makes the point a literal among four digit places.
    {"00\\.00", 125, "01.25"},
    {"00\\.00", 126, "01.26"},
    {"00\\.00", 9999, "99.99"},
    {"00\\.00", 0, "00.00"},
    {"00\\.00", 12345, "123.45"},
    // Milliseconds, antennas, ATU values: no leading zeros, 0 writes nothing.
    {"##", 0, ""},
    {"##", 7, "7"},
    {"##", 37, "37"},
    {"##", 1234, "1234"},
    {"##", 2.6, "3"},
    {"##", 99.5, "100"},
    {"##", -5, "-5"},
    {"##", -0.4, ""},
    // Thresholds shown by band choice: the point is always written, trailing zeros are not.
    {"##.#", 2.5, "2.5"},
    {"##.#", 3, "3."},
    {"##.#", 0, "."},
    {"##.#", 99.9, "99.9"},
    {"##.#", 100, "100."},
    {"##.#", 0.05, ".1"},
    {"##.#", -1.5, "-1.5"},
    {"##.#", -0.5, "-.5"},
    // A threshold field's normal form.
    {"#0.0", 3, "3.0"},
    {"#0.0", 0.5, "0.5"},
    {"#0.0", 99.9, "99.9"},
    {"#0.0", 100, "100.0"},
    {"#0.0", 2.25, "2.3"},
    {"#0.0", 1.15, "1.2"},
    // The arrows' text.
    {"##.0", 0.1, ".1"},
    {"##.0", 2.4, "2.4"},
    {"##.0", 24 / 10.0, "2.4"},
    {"##.0", 1, "1.0"},
    {"##.0", 999 / 10.0, "99.9"},
    // Pending thresholds in tenths; a value typed as 2.3 times 10 is 22.999...
    {"000", 25, "025"},
    {"000", 10, "010"},
    {"000", 999, "999"},
    {"000", 2.3 * 10, "023"},
    {"000", 1000, "1000"},
    // Band indexes, time stamps, ATU values sent.
    {"00", 0, "00"},
    {"00", 5, "05"},
    {"00", 10, "10"},
    {"00", 123, "123"},
    // Read-outs of the front panel.
    {"##0", 0, "0"},
    {"##0", 7, "7"},
    {"##0", 123, "123"},
    {"##0", 1234, "1234"},
    {"##0", -12, "-12"},
    {"#0", 0, "0"},
    {"#0", 12, "12"},
    {"###0", 0, "0"},
    {"###0", 1500, "1500"},
    {"###0", 12345, "12345"},
    // Port speeds and the serial number.
    {"######", 38400, "38400"},
    {"######", 115200, "115200"},
    {"######", 0, ""},
    {"#####", 115200, "115200"},
    {"00000", 1234, "01234"},
    {"00000", 0, "00000"},
    {"00000", 123456, "123456"},
    // Byte counts and plain whole numbers.
    {"0", 0, "0"},
    {"0", 1024, "1024"},
    {"0", 1048576 / 1024.0, "1024"},
    {"0", 2.4, "2"},
    {"0", 1.5, "2"},
    {"0", -1.5, "-2"},
    {"0.0", (1048576 + 1) / 1048576.0, "1.0"},
    {"0.0", 1.25, "1.3"},
    {"0.0", 9.96, "10.0"},
    {"0.0", 0, "0.0"},
    {"0.0", -0.04, "0.0"},
    {"0.0", -2.5, "-2.5"},
    // The clock command: escaped separators after two digits.
    {"00\\-", 3, "03-"},
    {"00\\-", 12, "12-"},
    {"00\\-", -5, "-05-"},
    {"00\\:", 9, "09:"},
    {"00\\:", 59, "59:"},
    {"00\\:", 0, "00:"},
    // Literals around digits, a "0" between "#" places, fraction digits without integer places.
    {"\\(##\\)", 42, "(42)"},
    {"#0#", 0, "00"},
    {"#0#", 5, "05"},
    {".00", 12.345, "12.35"},
    {"0.#0", 1.5, "1.50"},
    {"0.##", 1.5, "1.5"},
    {"0.##", 1.0, "1."},
};

TEST(FormatPattern, WritesEveryPatternAsTheProgramUsesIt) {
  for (const Case& c : kCases) {
    EXPECT_EQ(formatPattern(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected))
        << "pattern \"" << c.pattern << "\" value " << c.value;
  }
}

TEST(FormatPattern, ValueThatIsNotFiniteWritesAsZero) {
  EXPECT_EQ(formatPattern(std::numeric_limits<double>::quiet_NaN(), "##0"), "0");
  EXPECT_EQ(formatPattern(std::numeric_limits<double>::infinity(), "00\\.00"), "00.00");
}

}  // namespace
