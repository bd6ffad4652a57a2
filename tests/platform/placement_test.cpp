// Placing the Configuration page's dialogs over the main window.
#include <gtest/gtest.h>

#include "platform/Placement.h"

namespace {

struct UnderTitleCase {
  QRect main;
  QSize own;
  QPoint expected;
};

TEST(Placement, UnderTitleCentresAcrossTheMainWindowAndStands55BelowItsTop) {
  const UnderTitleCase cases[] = {
      {{100, 80, 800, 600}, {640, 385}, {180, 135}},     // 100 + 400 - 320
      {{100, 80, 801, 600}, {640, 385}, {180, 135}},     // 180.5 cut
      {{0, 0, 640, 10}, {640, 385}, {0, 55}},            // the main height plays no part
      {{10, 20, 300, 9999}, {640, 385}, {-160, 75}},     // wider than the main window
      {{-101, 5, 1, 100}, {4, 4}, {-102, 60}},           // -102.5 cut toward zero, not down
      {{7, -40, 500, 400}, {333, 100}, {90, 15}},        // 7 + 250 - 166.5 = 90.5
  };
  for (const UnderTitleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.main.x() << "," << c.main.y() << " " << c.main.width() << " own " << c.own.width());
    EXPECT_EQ(placedUnderTitle(c.main, c.own), c.expected);
  }
}

}  // namespace
