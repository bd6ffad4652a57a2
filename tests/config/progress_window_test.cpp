// The progress window: its layout once open, its Cancel flag, the keys that do not cancel, and a fresh flag per window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "app/Window1.h"
#include "config/ProgressWin.h"
#include "ui/FormKit.h"

namespace {

// Qt delivers deferred deletions from a running event loop, which these tests do not have. Sending
// them by hand, with a null receiver for all objects, destroys a closed window before the next
// step.
void deletePending() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace

TEST(ProgressWindow, OpensWithItsDesignValuesAndPlacesItselfOverTheMainWindow) {
  Window1::instance();
  ProgressWin* window = ProgressWin::instance();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->size(), QSize(300, 115));
  EXPECT_EQ(window->CancelButton()->geometry(), QRect(200, 84, 80, 25));
  EXPECT_EQ(window->ProgressBar1()->geometry(), QRect(20, 52, 260, 20));
  EXPECT_EQ(window->StaticText1()->geometry(), QRect(20, 20, 274, 20));
  EXPECT_TRUE(window->StaticText1()->alignment() & Qt::AlignLeft);
  EXPECT_EQ(window->CancelButton()->focusPolicy() & Qt::TabFocus, 0);
  EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(window->ProgressBar1()->barMaximum(), 100);

  window->placeOver(QRect(100, 200, 601, 401));
  // The window is centred and then raised by 50: 601 - 300 = 301 and 401 - 115 = 286 are the spare
  // width and height. The half pixel is dropped.
  EXPECT_EQ(window->pos(), QPoint(250, 293));  // 100 + 301 / 2 = 250.5, 200 + 286 / 2 - 50 = 293

  window->setWindowTitle("Saving Configuration");
  window->StaticText1()->setText("Saving QLX3742 Configuration");
  window->ProgressBar1()->setBarMaximum(262144);
  window->ProgressBar1()->setBarValue(65536);
  window->closeWindow();
  deletePending();
  // The check uses existing() because instance() would create a new window.
  EXPECT_EQ(ProgressWin::existing(), nullptr);
}

TEST(ProgressWindow, CancelSetsAFlagThatOnlyANewWindowClears) {
  Window1::instance();
  ProgressWin* window = ProgressWin::instance();
  window->activateWindow();
  QTest::keyClick(window, Qt::Key_Escape);
  QTest::keyClick(window, Qt::Key_Return);
  QTest::keyClick(window->CancelButton(), Qt::Key_Return);
  EXPECT_FALSE(window->m_CancelRequested);
  EXPECT_TRUE(window->isVisible());
  // The request is ignored; closeWindow() is the call that ends the window.
  window->close();  // a close request of the window system
  EXPECT_TRUE(window->isVisible());

  window->CancelButton()->click();
  // The second click must leave the flag set and not toggle it.
  window->CancelButton()->click();
  EXPECT_TRUE(window->m_CancelRequested);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(ProgressWin::instance(), window);

  window->closeWindow();
  // The old window must be gone first, or instance() could hand it out again with its flag still
  // set.
  deletePending();
  ProgressWin* next = ProgressWin::instance();
  EXPECT_FALSE(next->m_CancelRequested);
  // The window is shared by the whole process, so it is removed for the tests that follow.
  next->closeWindow();
  deletePending();
}
