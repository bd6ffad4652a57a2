// Reading numbers from text: fields, preferences, replies and file names.
#include <gtest/gtest.h>

#include <limits>

#include "platform/Numbers.h"

namespace {

// Runs three readers over tables of text and expected value, with each failure naming its text.
// All three take the number at the start, ignore what follows and give 0 where no number starts;
// they differ in number base and in the range the result is held to.
struct DecimalCase {
  const char* text;
  double expected;
};

// An exponent counts only with digits after it, so "2e+x" is 2. Past the double range the result
// is held to the largest finite value, not infinity.
const DecimalCase kDecimal[] = {
    {"12abc", 12},      {"abc", 0},       {" 3.5", 3.5},  {"", 0},        {"1e3", 1000},
    {"01.26", 1.26},    {"126b", 126},    {"Missing", 0}, {"0125", 125},  {".5", 0.5},
    {"-7", -7},         {"+4", 4},        {"5.", 5},      {".", 0},       {"-", 0},
    {"-.5", -0.5},      {"1.2.3", 1.2},   {"2e", 2},      {"2e+x", 2},    {"1.5E-1", 0.15},
    {"\t42", 42},       {"- 5", 0},       {"3 4", 3},     {"Last Used", 0}, {" ", 0},
    {"192.168", 192.168}, {"255;", 255},  {"1,5", 1},     {"1e-400", 0},
    {"1e400", std::numeric_limits<double>::max()},
    {"-1e400", -std::numeric_limits<double>::max()},
};

TEST(ReadNumber, TakesTheDecimalNumberAtTheStart) {
  for (const DecimalCase& c : kDecimal)
    EXPECT_DOUBLE_EQ(readNumber(QString::fromUtf8(c.text)), c.expected) << "text \"" << c.text << "\"";
}

struct IntegerCase {
  const char* text;
  int expected;
};

// The fraction is cut, not rounded: -2.5 gives -2. Values beyond int stop at its limits instead of
// wrapping.
const IntegerCase kInteger[] = {
    {"65536.9", 65536}, {"-2.5", -2}, {"abc", 0}, {"8080", 8080}, {"0", 0},
    {"1e20", std::numeric_limits<int>::max()},
    {"-1e20", std::numeric_limits<int>::min()},
    {"99999999999", std::numeric_limits<int>::max()},
};

TEST(ReadInteger, TruncatesTowardZeroWithinIntRange) {
  for (const IntegerCase& c : kInteger)
    EXPECT_EQ(readInteger(QString::fromUtf8(c.text)), c.expected) << "text \"" << c.text << "\"";
}

struct HexCase {
  const char* text;
  qint64 expected;
};

// Reading "0x1F" stops at the x and leaves 0. Eight Fs stay positive because the result has 64
// bits; eighteen are held at the largest qint64.
const HexCase kHex[] = {
    {"1F", 31},  {"ff;", 255},  {"g", 0},      {"", 0},           {"FF", 255},
    {"7x", 7},   {" 1f", 31},   {"0x1F", 0},   {"-1", 0},         {"40", 64},
    {"0003FFC0", 0x3FFC0},      {"FFFFFFFF", 0xFFFFFFFFLL},       {"aBcD", 0xABCD},
    {"7FFFFFFFFFFFFFFF", std::numeric_limits<qint64>::max()},
    {"FFFFFFFFFFFFFFFFFF", std::numeric_limits<qint64>::max()},
};

TEST(ReadHexNumber, TakesTheHexadecimalNumberAtTheStart) {
  for (const HexCase& c : kHex)
    EXPECT_EQ(readHexNumber(QString::fromUtf8(c.text)), c.expected) << "text \"" << c.text << "\"";
}

}  // namespace
