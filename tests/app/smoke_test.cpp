/*
 * Opens the shared main window and checks its full title.
 */
#include <gtest/gtest.h>
#include "app/Window1.h"

TEST(Smoke, MainWindowOpens) {
  Window1* w = Window1::instance();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Brantoke QLX3742 Utility Revision 1.25.7.17");
}
