// Reading the number at the start of a text.
#include <gtest/gtest.h>

#include "platform/NumberText.h"

// Runs numberAtStart over a table: leading blanks and a sign are accepted and reading stops where
// the number ends, so "12e" gives 12 and "0x1F" gives 0.
TEST(NumberAtStart, Table) {
  const std::pair<const char*, double> cases[] = {
      {"12", 12},     {"  12abc", 12}, {"-3.9", -3.9}, {"+7", 7},   {".5", 0.5},  {"3.", 3},
      {"1e3", 1000},  {"12e", 12},     {"2E-2x", 0.02}, {"abc", 0}, {"", 0},      {"-", 0},
      {".", 0},       {"\t42", 42},    {"1 2", 1},      {"0x1F", 0},
  };
  for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(numberAtStart(text), value) << text;
}
