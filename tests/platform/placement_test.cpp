// Placing the main window on the desktop and the dialogs over the main window.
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

// Screen layouts: a laptop's screen with a panel at its foot, the same with a monitor to its
// right or to its left, and a small screen; a primary monitor right of another one; a primary
// monitor at +1024+0 beside a lower one; a screen with a panel at its top. The first screen of a
// layout is the primary one.
const ScreenArea kLaptop{{0, 0, 1600, 900}, {0, 0, 1600, 870}};
const ScreenArea kMonitorRight{{1600, 0, 1920, 1080}, {1600, 0, 1920, 1080}};
const ScreenArea kMonitorLeft{{-1280, 0, 1280, 1024}, {-1280, 0, 1280, 1024}};
const ScreenArea kSmall{{0, 0, 1024, 600}, {0, 0, 1024, 576}};
const ScreenArea kPrimaryRight{{1920, 0, 1600, 900}, {1920, 0, 1600, 870}};
const ScreenArea kLeftOfPrimary{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}};
const ScreenArea kPrimaryBeside{{1024, 0, 1280, 1024}, {1024, 0, 1280, 1024}};
const ScreenArea kLowerLeft{{0, 400, 1024, 768}, {0, 400, 1024, 768}};
const ScreenArea kTopPanel{{0, 0, 1600, 900}, {0, 27, 1600, 873}};
constexpr int kMenuStrip = 22;
const QSize kEditor(1065, 440);
const QSize kFaultTable(640, 385);

struct PlaceCase {
  const char* what;
  QList<ScreenArea> screens;
  QRect saved;       // the main window's saved content rectangle
  QRect opened;      // where the main window opens
  QRect editor;      // the settings editor placed over it
  QRect faultTable;  // the fault table placed over it
};

TEST(Placement, TheMainWindowOpensWithinReachAndItsDialogsStayOnItsScreen) {
  const PlaceCase cases[] = {
      {"saved on a monitor that has gone", {kLaptop}, {2000, 100, 600, 540}, {500, 180, 600, 540},
       {267, 235, 1065, 440}, {480, 235, 640, 385}},
      {"the same with the monitor there", {kLaptop, kMonitorRight}, {2000, 100, 600, 540}, {2000, 100, 600, 540},
       {1767, 155, 1065, 440}, {1980, 155, 640, 385}},
      {"off the left edge", {kLaptop}, {-700, 100, 600, 540}, {500, 180, 600, 540},
       {267, 235, 1065, 440}, {480, 235, 640, 385}},
      {"on a monitor left of the laptop", {kLaptop, kMonitorLeft}, {-1280, 50, 600, 540}, {-1280, 50, 600, 540},
       {-1280, 105, 1065, 440}, {-1280, 105, 640, 385}},
      {"ten pixels of its strip on screen", {kLaptop}, {1590, 300, 600, 541}, {1590, 300, 600, 541},
       {535, 355, 1065, 440}, {960, 355, 640, 385}},
      {"its strip above the screen's top", {kLaptop}, {100, 0, 600, 541}, {500, 180, 600, 541},
       {267, 235, 1065, 440}, {480, 235, 640, 385}},
      {"its strip partly above the top", {kLaptop}, {100, 10, 600, 540}, {100, 10, 600, 540},
       {0, 65, 1065, 440}, {80, 65, 640, 385}},
      {"its strip on the panel", {kLaptop}, {100, 900, 600, 540}, {500, 180, 600, 540},
       {267, 235, 1065, 440}, {480, 235, 640, 385}},
      {"its strip just above the panel", {kLaptop}, {100, 880, 600, 540}, {100, 880, 600, 540},
       {0, 430, 1065, 440}, {80, 485, 640, 385}},
      {"at the screen's left edge", {kLaptop}, {0, 50, 600, 540}, {0, 50, 600, 540},
       {0, 105, 1065, 440}, {0, 105, 640, 385}},
      {"at the left edge of the right monitor", {kLaptop, kMonitorRight}, {1600, 50, 600, 540},
       {1600, 50, 600, 540}, {1600, 105, 1065, 440}, {1600, 105, 640, 385}},
      {"a screen narrower than the editor", {kSmall}, {0, 30, 600, 540}, {0, 30, 600, 540},
       {0, 85, 1065, 440}, {0, 85, 640, 385}},
      {"a screen lower than the editor would need", {kSmall}, {300, 200, 600, 540}, {300, 200, 600, 540},
       {0, 136, 1065, 440}, {280, 191, 640, 385}},
      {"saved off every screen, the primary right of another", {kPrimaryRight, kLeftOfPrimary},
       {5000, 100, 600, 540}, {2420, 180, 600, 540}, {2187, 235, 1065, 440}, {2400, 235, 640, 385}},
      {"saved on the monitor left of the primary", {kPrimaryRight, kLeftOfPrimary}, {300, 100, 600, 540},
       {300, 100, 600, 540}, {67, 155, 1065, 440}, {280, 155, 640, 385}},
      {"saved off every screen, the primary beside a lower one", {kPrimaryBeside, kLowerLeft},
       {-3000, 100, 600, 540}, {1364, 180, 600, 540}, {1131, 235, 1065, 440}, {1344, 235, 640, 385}},
      {"saved on the lower monitor beside the primary", {kPrimaryBeside, kLowerLeft}, {100, 500, 600, 540},
       {100, 500, 600, 540}, {0, 555, 1065, 440}, {80, 555, 640, 385}},
      {"saved above a panel at the top", {kTopPanel}, {100, 20, 600, 540}, {500, 207, 600, 540},
       {267, 262, 1065, 440}, {480, 262, 640, 385}},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.what);
    const QRect opened = reachableMainWindowPlace(c.saved, kMenuStrip, c.screens);
    EXPECT_EQ(opened, c.opened);
    // Where it opened is saved at the end and read at the next start: the same place again.
    EXPECT_EQ(reachableMainWindowPlace(opened, kMenuStrip, c.screens), opened);
    const QRect area = availableAreaHolding(opened, c.screens);
    EXPECT_EQ(keptInside(QRect(placedUnderTitle(opened, kEditor), kEditor), area), c.editor);
    EXPECT_EQ(keptInside(QRect(placedUnderTitle(opened, kFaultTable), kFaultTable), area), c.faultTable);
  }
}

// A window on no screen at all: its dialogs come onto the first one.
TEST(Placement, ADialogOverAWindowOnNoScreenComesOntoTheFirst) {
  const QRect area = availableAreaHolding(QRect(5000, 50, 600, 540), {kLaptop, kMonitorRight});
  EXPECT_EQ(area, QRect(0, 0, 1600, 870));
  EXPECT_EQ(keptInside(QRect(placedUnderTitle(QRect(5000, 50, 600, 540), kEditor), kEditor), area),
            QRect(535, 105, 1065, 440));
}

}  // namespace
