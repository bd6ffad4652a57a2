// The shared-instance accessor of the windows.
#include <gtest/gtest.h>

#include <QObject>

#include "platform/SharedInstance.h"

namespace {

// Stands in for a window: publishes itself, then runs its "open handler".
class TestWindow : public QObject {
public:
  static inline int constructed = 0;
  static inline TestWindow* foundBeforePublish = nullptr;
  static inline TestWindow* foundInOpen = nullptr;

  TestWindow() {
    ++constructed;
    foundBeforePublish = SharedInstance<TestWindow>::get();
    SharedInstance<TestWindow>::publish(this);
    foundInOpen = SharedInstance<TestWindow>::get();
  }
  ~TestWindow() override { SharedInstance<TestWindow>::forget(this); }
};

// A window that never publishes itself.
class SilentWindow : public QObject {};

class SharedInstanceTest : public ::testing::Test {
protected:
  void SetUp() override {
    delete SharedInstance<TestWindow>::existing();
    TestWindow::constructed = 0;
  }
  void TearDown() override { delete SharedInstance<TestWindow>::existing(); }
};

TEST_F(SharedInstanceTest, GetCreatesOnceAndTheOpenHandlerFindsTheWindowBeingOpened) {
  EXPECT_EQ(SharedInstance<TestWindow>::existing(), nullptr);
  TestWindow* w = SharedInstance<TestWindow>::get();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(TestWindow::constructed, 1);
  EXPECT_EQ(TestWindow::foundInOpen, w);
  EXPECT_EQ(TestWindow::foundBeforePublish, nullptr) << "no second window while the first is built";
  EXPECT_EQ(SharedInstance<TestWindow>::get(), w);
  EXPECT_EQ(SharedInstance<TestWindow>::existing(), w);
  EXPECT_EQ(TestWindow::constructed, 1);
}

TEST_F(SharedInstanceTest, ForgetOnCloseLetsTheNextGetOpenANewWindow) {
  TestWindow* first = SharedInstance<TestWindow>::get();
  TestWindow other;  // publishes itself in turn
  EXPECT_EQ(SharedInstance<TestWindow>::existing(), &other);
  SharedInstance<TestWindow>::publish(first);

  SharedInstance<TestWindow>::forget(&other);  // not the published one: no effect
  EXPECT_EQ(SharedInstance<TestWindow>::existing(), first);

  SharedInstance<TestWindow>::forget(first);
  EXPECT_EQ(SharedInstance<TestWindow>::existing(), nullptr);
  delete first;
  TestWindow* second = SharedInstance<TestWindow>::get();
  EXPECT_NE(second, nullptr);
  EXPECT_EQ(SharedInstance<TestWindow>::existing(), second);
}

TEST_F(SharedInstanceTest, DeletedWindowReadsAsAbsent) {
  SilentWindow* w = SharedInstance<SilentWindow>::get();  // never publishes: get() keeps it
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(SharedInstance<SilentWindow>::get(), w);
  delete w;  // closed without forgetting
  EXPECT_EQ(SharedInstance<SilentWindow>::existing(), nullptr);
}

}  // namespace
