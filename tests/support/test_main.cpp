// Test entry: every test program runs inside one QApplication (offscreen in CI).
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QLX_BIN_DIR")) qputenv("QLX_BIN_DIR", QLX_TEST_BIN_DIR);
  if (qEnvironmentVariableIsEmpty("QLX_SOURCE_DIR")) qputenv("QLX_SOURCE_DIR", QLX_TEST_SOURCE_DIR);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
